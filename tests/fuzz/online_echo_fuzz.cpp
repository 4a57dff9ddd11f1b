// Address-echo reply: any bytes are judged without a crash, and what is accepted is a short
// address with no blank, line end or NUL left in it.
#include "online/address_echo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto address = vantor::online::echoedAddress(body);
    if (!address) return 0;
    if (address->empty() || address->size() > vantor::online::kMaxEchoBytes ||
        address->find_first_of(std::string_view(" \t\r\n\0", 5)) != std::string::npos)
        std::abort();
    if (vantor::online::echoedAddress(*address) != address) std::abort();
    return 0;
}
