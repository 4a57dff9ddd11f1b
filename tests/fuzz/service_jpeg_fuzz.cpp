// Uploaded avatars: any bytes are judged without a crash or a read past their end, and a size
// is only found in bytes that begin as a JPEG file.
#include "service/jpeg_size.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto picture = vantor::service::jpegSize(bytes);
    if (!picture) return 0;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) std::abort();
    if (picture->width < 0 || picture->width > 65535 || picture->height < 0 ||
        picture->height > 65535)
        std::abort();
    return 0;
}
