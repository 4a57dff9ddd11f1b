#include "service/seed.h"

#include "base/atomic_file.h"

#include <system_error>

namespace vantor::service {

namespace {

bool writeMissing(const std::filesystem::path& file, std::string_view text, std::string* error) {
    std::error_code code;
    if (std::filesystem::exists(file, code)) return true;
    return writeFileAtomic(file, text, error);
}

} // namespace

bool seedDataFolder(const std::filesystem::path& data, const TSeedOptions&, std::string* error) {
    std::error_code code;
    for (const std::string_view folder : {kMusicFolder, kRadioFolder, kPacksFolder}) {
        std::filesystem::create_directories(data / folder, code);
        if (code) {
            if (error) *error = "cannot create " + (data / folder).string() + ": " + code.message();
            return false;
        }
    }
    return writeMissing(data / kConfigPageFile, "<html><body></body></html>\n", error) &&
           writeMissing(data / kNewsPageFile, "<html><body>ZovNews00001</body></html>\n", error);
}

} // namespace vantor::service
