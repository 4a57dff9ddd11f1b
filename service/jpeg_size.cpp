#include "service/jpeg_size.h"

#include <cstddef>
#include <cstdint>

namespace vantor::service {

std::optional<TPictureSize> jpegSize(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF) return std::nullopt;
        const std::uint8_t marker = at(i + 1);
        if (marker == 0xFF) { // fill byte before a marker
            ++i;
            continue;
        }
        // Markers without a length: restart markers and the start of image.
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // end or scan before a frame
        const std::size_t length = static_cast<std::size_t>(at(i + 2)) << 8 | at(i + 3);
        if (length < 2 || i + 2 + length > bytes.size()) return std::nullopt;
        // Start-of-frame markers C0..CF, except C4 (Huffman tables), C8 and CC (arithmetic).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (length < 7) return std::nullopt;
            return TPictureSize{static_cast<int>(at(i + 7)) << 8 | at(i + 8),
                                static_cast<int>(at(i + 5)) << 8 | at(i + 6)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace vantor::service
