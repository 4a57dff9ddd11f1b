#pragma once
// A transport for window tests: every request fails as it would with no network (or with the
// status the test chooses), and every request is kept for the test to look at.
#include "online/http.h"

#include <vector>

namespace vantor::test {

class TOfflineHttp final : public online::THttpTransport {
public:
    online::THttpReply send(const online::THttpRequest& request) override {
        asked.push_back(request);
        return reply;
    }
    online::THttpReply reply{online::THttpFailure::Network, 0, {}};
    std::vector<online::THttpRequest> asked;
};

} // namespace vantor::test
