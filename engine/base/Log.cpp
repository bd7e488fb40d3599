/*
 * Formats printf-style messages and sends them to the sink or to standard error. Both log
 * overloads build the whole text first and then call Log::write, which filters by priority and
 * picks the destination. One mutex guards the sink, the minimum priority and the writing itself.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Recursive so that a sink may itself log without dead-locking.
std::recursive_mutex g_logMutex;
Log::Sink g_sink;
int g_minimumPriority = static_cast<int>(LogPriority::Verbose);

char priorityLetter(int priority) {
    switch (priority) {
    case 2:
        return 'V';
    case 3:
        return 'D';
    case 4:
        return 'I';
    case 5:
        return 'W';
    case 6:
        return 'E';
    default:
        return '?';
    }
}

std::string formatText(const char* format, va_list args) {
    if (format == nullptr) {
        return {};
    }
    // The measuring pass uses up its va_list, so it gets a copy and leaves args intact for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means a formatting error, zero an empty message; both give an empty text, which is
    // still logged as a line.
    if (length <= 0) {
        return {};
    }
    // One byte more than the length for the terminating zero: "abc" measures 3 and needs 4.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

void log(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    Log::write(static_cast<int>(priority), tag, text);
}

void log(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    Log::write(priority, tag, text);
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(g_logMutex);
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::setMinimumPriority(int priority) {
    std::lock_guard<std::recursive_mutex> lock(g_logMutex);
    g_minimumPriority = priority;
}

void Log::write(int priority, const char* tag, const std::string& text) {
    std::lock_guard<std::recursive_mutex> lock(g_logMutex);
    if (priority < g_minimumPriority) {
        return;
    }
    const std::string tagText = tag != nullptr ? tag : "";
    if (g_sink) {
        // Called with the mutex held, so other threads' lines wait until the sink returns.
        g_sink(priority, tagText, text);
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tagText.c_str(), text.c_str());
}

} // namespace engine
