/*
 * Checks the home folder at start-up. homeContents checks whether the settings file and both club
 * files exist, and isFirstStart treats the folder as unused only when all three are absent.
 * removeStaleRecordTemporaries runs removeStaleTemporaries twice: once on the home folder with a
 * club-name filter, once on historyFolder(home) with isHistoryFileName. It adds the two counts.
 */
#include "records/home_folder.h"

#include "base/atomic_file.h"
#include "base/paths.h"
#include "records/club.h"
#include "records/history.h"

#include <string_view>

namespace vantor {
namespace fs = std::filesystem;

namespace {

// The error code is swallowed, so any failure of exists() counts as absent. A directory of that
// name counts as present.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    // The loop alone accepts an empty text, so the empty check is needed here.
    return !text.empty();
}

// "Vantor4_I0001.hst" ... "Vantor4_I9999.hst", of either club file.
bool isHistoryFileName(std::string_view name) {
    for (const ClubKind kind : {ClubKind::Computer, ClubKind::Lan}) {
        const std::string sample = historyFileName(clubFileName(kind), 1);
        // The sample is built for history number 1, so a name matches when it has the sample's
        // length and prefix and its four number places are digits.
        const std::size_t digitsAt = sample.size() - 8; // "0001.hst"
        if (name.size() == sample.size() &&
            name.substr(0, digitsAt) == sample.substr(0, digitsAt) &&
            isDigits(name.substr(digitsAt, 4)) && name.substr(digitsAt + 4) == ".hst")
            return true;
    }
    return false;
}

} // namespace

THomeContents homeContents(const fs::path& home) {
    return THomeContents{isFile(home / kSettingsFileName),
                         isFile(home / clubFileName(ClubKind::Computer)),
                         isFile(home / clubFileName(ClubKind::Lan))};
}

bool isFirstStart(const THomeContents& contents) {
    return !contents.settingsFile && !contents.computerClub && !contents.lanClub;
}

int removeStaleRecordTemporaries(const fs::path& home) {
    const auto ownHomeFile = [](std::string_view target) {
        return target == clubFileName(ClubKind::Computer) || target == clubFileName(ClubKind::Lan);
    };
    return removeStaleTemporaries(home, ownHomeFile) +
           removeStaleTemporaries(historyFolder(home), isHistoryFileName);
}

} // namespace vantor
