#pragma once
// The MP3 player's playlist: a page of the game's web site ("_playlist.html" in its music
// folder), UTF-8, one track a line, each line a file name of that folder in the form
// "first_part~second_part.mp3" with underscores standing for spaces.

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr std::string_view kMusicFolderPath = "/music/";
inline constexpr std::string_view kPlaylistPage = "_playlist.html";
// A playlist of fewer tracks leaves the player hidden.
inline constexpr std::size_t kPlaylistMinimum = 5;

struct TPlaylistTrack {
    std::string address; // the music folder's address followed by the line
    std::string first;   // before "~", underscores as spaces
    std::string second;  // after "~", without ".mp3", underscores as spaces
};

// The tracks of the page. Blank lines, and lines that are no plain file name (a folder part,
// control characters), are no tracks.
std::vector<TPlaylistTrack> parsePlaylist(std::string_view page, std::string_view folderAddress);

// The volume button, 61 pixels wide: a click right of x = 34 raises the volume by 5 up to 100,
// one at x = 1 to 25 lowers it by 5 down to 0; the central third changes nothing.
int playerVolumeAfterClick(int volume, int x);

} // namespace vantor
