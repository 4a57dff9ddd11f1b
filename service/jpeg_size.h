#pragma once
// The picture size of a JPEG file, read from its frame header, for judging uploaded avatars.

#include <optional>
#include <string_view>

namespace vantor::service {

struct TPictureSize {
    int width = 0;
    int height = 0;
};

// nullopt unless the bytes start as a JPEG file and hold a frame header before the scan.
std::optional<TPictureSize> jpegSize(std::string_view bytes);

} // namespace vantor::service
