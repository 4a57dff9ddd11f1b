#pragma once
// Line splitting of the program's text files: lines end with CR LF, and a lone LF is accepted as
// well, as any line reader would. A last line without a line end still counts; nothing follows
// the last line end.

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace vantor {

// The lines of `bytes` without their line ends, at most `maxLines` of them (a reader that knows
// how many lines its file has asks for one more, to see that there are too many). A CR is part
// of the line end only right before its LF.
std::vector<std::string_view>
splitLines(std::string_view bytes, std::size_t maxLines = std::numeric_limits<std::size_t>::max());

} // namespace vantor
