/*
 * Collects engine log lines in memory by replacing the log sink for the lifetime of one object.
 * The sink may run on other threads, so every access to the collected lines takes the same mutex.
 */
#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Captures every engine log line while it lives (and restores the previous sink).
class LogCapture {
public:
    struct Line {
        int priority;
        std::string tag;
        std::string text;
    };

    LogCapture() {
        // Installed in the constructor body, when the mutex and the list already exist. The sink
        // captures this, which is why the class cannot be copied.
        m_previous = engine::Log::setSink([this](int priority, const std::string& tag, const std::string& text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back({priority, tag, text});
        });
    }
    // Nested captures have to end in reverse order, or a sink belonging to a destroyed object is
    // put back.
    ~LogCapture() { engine::Log::setSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so the caller can walk through it while logging goes
        // on.
        return m_lines;
    }
    // True when some line's text contains `fragment` (and, if given, has `tag`).
    [[nodiscard]] bool contains(const std::string& fragment, const std::string& tag = {}) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Line& line : m_lines) {
            if (line.text.find(fragment) != std::string::npos && (tag.empty() || line.tag == tag)) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] std::size_t count() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines.size();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    engine::Log::Sink m_previous;
};

} // namespace testing_support
