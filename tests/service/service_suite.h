#pragma once
// The fixture of a test suite that shares one real vantor-service: started before the suite's
// first test on a data folder of its own, stopped with SIGTERM after its last, its data removed.

#include "tests/service/service_process.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::test {

class TServiceSuite : public ::testing::Test {
protected:
    // From the suite's SetUpTestSuite: a fresh data folder named after `stem`, filled by
    // `prepare` when given, and the service on it with the `extra` arguments.
    static void startService(const std::string& stem, std::vector<std::string> extra = {},
                             const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        data_ = new std::filesystem::path(freshFolder(stem));
        if (prepare) prepare(*data_);
        service_ = new TServiceProcess(*data_, testDatabase(*data_), std::move(extra));
    }
    static void TearDownTestSuite() {
        EXPECT_EQ(service_->stop(), 0) << "SIGTERM ends the service cleanly";
        delete service_;
        service_ = nullptr;
        std::filesystem::remove_all(*data_);
        delete data_;
        data_ = nullptr;
    }
    // The service's HTTP root.
    static std::string root() { return "http://127.0.0.1:" + std::to_string(service_->port()); }

    static inline std::filesystem::path* data_ = nullptr;
    static inline TServiceProcess* service_ = nullptr;
};

} // namespace vantor::test
