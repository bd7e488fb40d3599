#pragma once

#include "HostJvm.h"
#include "engine/platform/JavaVMHolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace host_test {

// The ways a bridge call can fail that the tests provoke.
enum class BridgeFailure { NoVm, HostThrows };

inline const char* toString(BridgeFailure failure) {
    return failure == BridgeFailure::NoVm ? "no VM recorded" : "host method throws";
}

// Base of every bridge test: the shared VM, a freshly reset recording host and
// the captured log lines of the test.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(jvm().env(), nullptr);
        jvm().reset();
    }

    void TearDown() override { engine::JavaVMHolder::setJavaVM(jvm().vm()); }

    static HostJvm& jvm() { return HostJvm::instance(); }

    // Runs `operation` while the bridge fails the given way (`hostMethod` is the
    // "Class.method" scripted to throw) and returns what it returned.
    template <typename Result>
    static Result runFailing(BridgeFailure failure, const std::string& hostMethod,
                             const std::function<Result()>& operation) {
        if (failure == BridgeFailure::HostThrows) {
            jvm().setThrowing(hostMethod);
            return operation();
        }
        engine::JavaVMHolder::setJavaVM(nullptr);
        Result result = operation();
        engine::JavaVMHolder::setJavaVM(jvm().vm());
        return result;
    }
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
