/*
 * Walks the bytes once and cuts at each LF; the returned views point into the caller's buffer,
 * which must outlive them.
 */
#include "base/lines.h"

namespace vantor {

std::vector<std::string_view> splitLines(std::string_view bytes, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Input ending in LF gives no empty last line, because start then equals the size; "a\n\nb"
    // gives "a", "", "b".
    while (start < bytes.size() && lines.size() < maxLines) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // Only a line ended by LF loses its CR; a final unterminated "x\r" keeps it.
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = last ? bytes.size() : end + 1;
    }
    return lines;
}

} // namespace vantor
