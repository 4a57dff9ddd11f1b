// The remote configuration page over any page: no crash, and no entry is present but empty.
#include "settings/remote_config.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const vantor::TRemoteConfig config = vantor::parseRemoteConfigPage(page);
    for (const auto* value : {&config.topTenAddress, &config.statsAddress, &config.accountAddress,
                              &config.downloadLink, &config.googlePlayLink})
        if (*value && ((*value)->empty() || (*value)->find('#') != std::string::npos)) std::abort();
    if (config.news)
        for (const std::string& line : *config.news)
            if (line.find('#') != std::string::npos) std::abort();
    return 0;
}
