/*
 * Lists the other game folders that sit beside this game's home folder inside the shared folder.
 * siblingGames walks the shared folder, skips entries that are not folders and skips the home
 * folder itself. It keeps each folder in which holdsSettings finds a regular *.ini file. Both
 * walks stop after kMaxScanned entries or at the first read error. The window shows the sorted
 * names in a list, or a message in the same place when there are none.
 */
#include "about/form_other_games.h"

#include "about/ok_button.h"
#include "i18n/words.h"

#include <algorithm>
#include <system_error>

namespace vantor {
namespace fs = std::filesystem;

namespace {
constexpr int kWidth = 460;
// A shared folder may be large; look at a bounded number of entries.
constexpr int kMaxScanned = 2000;

// Stops at the first regular .ini file. A folder that cannot be opened, or that fails partway
// through the walk, counts as holding none.
bool holdsSettings(const fs::path& folder) {
    std::error_code ec;
    int scanned = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The count is checked before the entry is examined, so 2000 entries are looked at and the
        // 2001st ends the walk.
        if (++scanned > kMaxScanned) break;
        std::error_code fileEc;
        if (it->path().extension() == ".ini" && it->is_regular_file(fileEc)) return true;
    }
    return false;
}
} // namespace

std::vector<std::string> siblingGames(const fs::path& shared, const fs::path& home) {
    std::vector<std::string> games;
    std::error_code ec;
    // Both the home folder and each entry are compared in weakly canonical form, so the home
    // folder is skipped even when the entry reaches it through another spelling of its path.
    const fs::path own = fs::weakly_canonical(home, ec);
    int scanned = 0;
    for (fs::directory_iterator it(shared, ec), end; !ec && it != end; it.increment(ec)) {
        if (++scanned > kMaxScanned) break;
        std::error_code entryEc;
        if (!it->is_directory(entryEc)) continue;
        if (fs::weakly_canonical(it->path(), entryEc) == own) continue;
        if (holdsSettings(it->path())) games.push_back(it->path().filename().string());
    }
    // Names sort in std::string byte order, so capitals come before lower case.
    std::sort(games.begin(), games.end());
    return games;
}

TFormOtherGames::TFormOtherGames(TAppContext& context, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Games"), words::PlayOurOtherGames, parent) {
    setWindowTitle(wordText(words::PlayOurOtherGames));
    layoutHeader(kWidth);
    const int top = contentTop();
    LabelMore = new QLabel(wordText(words::MoreGames), this);
    LabelMore->setGeometry(20, top, kWidth - 40, 30);
    LabelMore->setAlignment(Qt::AlignCenter);
    LabelMore->setFont(slotFont("decor", 16, true));
    styleLabel(LabelMore);
    ListGames = new QListWidget(this);
    ListGames->setGeometry(30, top + 40, kWidth - 60, 150);
    ListGames->setFont(slotFont("decor", 12));
    LabelNone = new QLabel(wordText(words::NoOtherGamesYet), this);
    LabelNone->setGeometry(30, top + 40, kWidth - 60, 150);
    LabelNone->setAlignment(Qt::AlignCenter);
    LabelNone->setWordWrap(true);
    LabelNone->setFont(slotFont("decor", 12));
    styleLabel(LabelNone);
    const std::vector<std::string> games = siblingGames(Context.shared, Context.home);
    for (const std::string& game : games) ListGames->addItem(QString::fromStdString(game));
    // The list and the message share one rectangle, and exactly one of them is visible.
    ListGames->setVisible(!games.empty());
    LabelNone->setVisible(games.empty());
    Button1 = addOkButton(*this, kWidth, top + 204);
}

void ShowOtherGames(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                    QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    TFormOtherGames form(context, parent);
    runModal(context, form);
}

} // namespace vantor
