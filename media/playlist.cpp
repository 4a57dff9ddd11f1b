/*
 * parsePlaylist splits the page into lines, strips trailing spaces and CRs, and keeps the lines
 * isFileName accepts. It splits each kept line at its first "~" into two display parts, cutting
 * ".mp3" from the named part. playerVolumeAfterClick maps a click on the volume button to a new
 * volume.
 */
#include "media/playlist.h"

#include "base/lines.h"

#include <algorithm>

namespace vantor {
namespace {

// No track name is anywhere near this long; a longer line is not a file name of ours.
constexpr std::size_t kLongestLine = 512;

bool isFileName(std::string_view line) {
    // A slash, a backslash, "." or ".." would name something other than a file of the folder.
    if (line.empty() || line.size() > kLongestLine || line == "." || line == "..") return false;
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f || c == '/' || c == '\\';
    });
}

std::string spaced(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

} // namespace

std::vector<TPlaylistTrack> parsePlaylist(std::string_view page, std::string_view folderAddress) {
    if (page.starts_with("\xEF\xBB\xBF")) page.remove_prefix(3); // a byte order mark
    std::vector<TPlaylistTrack> tracks;
    for (std::string_view line : splitLines(page)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        if (!isFileName(line)) continue;
        // "Dark_Sky~Night_Run.mp3" gives "Dark Sky" and "Night Run"; "Intro.mp3", with no "~",
        // gives "Intro" and an empty second part. The address keeps the whole line, ".mp3"
        // included.
        const std::size_t tilde = line.find('~');
        std::string_view first = line.substr(0, tilde);
        std::string_view second =
            tilde == std::string_view::npos ? std::string_view() : line.substr(tilde + 1);
        std::string_view& named = tilde == std::string_view::npos ? first : second;
        if (named.ends_with(".mp3")) named.remove_suffix(4);
        tracks.push_back(
            {std::string(folderAddress) + std::string(line), spaced(first), spaced(second)});
    }
    return tracks;
}

int playerVolumeAfterClick(int volume, int x) {
    // x 0 and x 26 to 34 fall through unchanged; volume 98 clicked at x = 40 gives 100.
    if (x > 34) return std::min(volume + 5, 100);
    if (x >= 1 && x <= 25) return std::max(volume - 5, 0);
    return volume;
}

} // namespace vantor
