/*
 * Reads VANTOR_INSTANT on every call. Unset, empty or exactly "0" means off, so "00" or "false"
 * means on.
 */
#include "base/instant.h"

#include <cstdlib>

namespace vantor {

bool instantMode() {
    const char* value = std::getenv("VANTOR_INSTANT");
    return value && *value && !(value[0] == '0' && value[1] == '\0');
}

} // namespace vantor
