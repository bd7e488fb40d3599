#pragma once

#include "HostJvm.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host_test {

// Base of every bridge test: the shared VM, a freshly reset recording host and
// the captured log lines of the test.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(jvm().env(), nullptr);
        jvm().reset();
    }

    static HostJvm& jvm() { return HostJvm::instance(); }
    [[nodiscard]] static std::vector<std::string> calls() { return jvm().calls(); }

    // The texts logged under `tag`, in order.
    [[nodiscard]] std::vector<std::string> logged(const std::string& tag) const {
        std::vector<std::string> texts;
        for (const auto& line : m_log.lines()) {
            if (line.tag == tag) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    testing_support::LogCapture m_log;
};

} // namespace host_test
