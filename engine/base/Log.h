#pragma once

#include <functional>
#include <string>

namespace engine {

// Priorities with the values of the platform log.
enum class LogPriority : int { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Writes one line to the log sink: the platform log's stand-in. Thread-safe.
void log(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The same with a raw priority number (the bridges log at 3).
void log(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The one place every log line goes. By default lines are written to standard
// error as "D/tag: text"; tests install a sink to capture them.
class Log {
public:
    using Sink = std::function<void(int priority, const std::string& tag, const std::string& text)>;

    // Installs `sink` (an empty function restores standard error) and returns the previous sink.
    static Sink setSink(Sink sink);
    // Lines below this priority are dropped (default: Verbose, everything kept).
    static void setMinimumPriority(int priority);

    static void write(int priority, const char* tag, const std::string& text);
};

} // namespace engine
