#pragma once
// The program's HTTP transport over Qt Network.

#include "online/http.h"

#include <memory>

namespace vantor::online {

// User-Agent of every request the program makes.
inline constexpr const char* kUserAgent = "ZovSpecAccess";

std::unique_ptr<THttpTransport> makeQtHttpTransport();

} // namespace vantor::online
