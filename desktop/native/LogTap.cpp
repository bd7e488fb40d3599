#include "LogTap.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace {
constexpr std::size_t kMaxKeptLines = 100000;
constexpr std::size_t kReadChunk = 4096;

std::mutex g_mutex;
std::deque<std::string> g_lines;
bool g_isStarted = false;
int g_originalError = -1;
std::thread g_pump;
std::condition_variable g_pumpMoved;
bool g_isPumpDone = false;
// A child process that still holds standard error keeps the pipe open.
constexpr auto kDrainWait = std::chrono::seconds(1);
// takeLines() writes a numbered mark into the pipe, kMarkStart, the number in
// decimal, kMarkEnd, and waits until the pump has read it: every line written
// before the call is then kept. Marks are neither copied on nor kept; bytes
// that only look like a mark (no awaited number) stay text.
constexpr char kMarkStart = '\x1e';
constexpr char kMarkEnd = '\x1f';
constexpr std::size_t kMaxMarkDigits = 20;
// A pump held up longer than this (a stopped process) lets the taker go on
// with what it has.
constexpr auto kSyncWait = std::chrono::seconds(2);
std::uint64_t g_marksSent = 0;
std::uint64_t g_marksSeen = 0;

void keepLine(std::string line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_lines.size() >= kMaxKeptLines) {
        g_lines.pop_front();
    }
    g_lines.push_back(std::move(line));
}

void copyOn(int originalError, const char* bytes, std::size_t count) {
    std::size_t written = 0;
    while (written < count) {
        const ssize_t now = write(originalError, bytes + written, count - written);
        if (now <= 0) {
            return;
        }
        written += static_cast<std::size_t>(now);
    }
}

void keepWholeLines(std::string& pending) {
    std::size_t end = 0;
    while ((end = pending.find('\n')) != std::string::npos) {
        keepLine(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
}

// Whether `number` answers a take: one sent and not yet seen.
bool answerTake(std::uint64_t number) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (number <= g_marksSeen || number > g_marksSent) {
        return false;
    }
    g_marksSeen = number;
    g_pumpMoved.notify_all();
    return true;
}

void keepText(const char* bytes, std::size_t count, int originalError, std::string& pending) {
    copyOn(originalError, bytes, count);
    pending.append(bytes, count);
    keepWholeLines(pending);
}

// Reads the pipe's bytes as text with marks in it; a mark may be split
// between two reads.
class MarkReader {
public:
    explicit MarkReader(int originalError) : m_originalError(originalError) {}

    void take(const char* bytes, std::size_t count) {
        const char* end = bytes + count;
        while (bytes < end) {
            if (m_mark.empty()) {
                const char* start = std::find(bytes, end, kMarkStart);
                keepText(bytes, static_cast<std::size_t>(start - bytes), m_originalError, m_pending);
                if (start == end) {
                    return;
                }
                m_mark.push_back(kMarkStart);
                bytes = start + 1;
                continue;
            }
            const char byte = *bytes;
            if (std::isdigit(static_cast<unsigned char>(byte)) != 0 && m_mark.size() <= kMaxMarkDigits) {
                m_mark.push_back(byte);
                ++bytes;
            } else if (byte == kMarkEnd && m_mark.size() > 1) {
                ++bytes;
                endMark();
            } else {
                // Not a mark after all: what was held is text, and this byte is read anew.
                keepHeldAsText();
            }
        }
    }

private:
    void endMark() {
        const std::uint64_t number = std::strtoull(m_mark.c_str() + 1, nullptr, 10);
        if (!answerTake(number)) {
            m_mark.push_back(kMarkEnd);
            keepHeldAsText();
        }
        m_mark.clear();
    }

    void keepHeldAsText() {
        keepText(m_mark.data(), m_mark.size(), m_originalError, m_pending);
        m_mark.clear();
    }

    int m_originalError;
    std::string m_pending;
    std::string m_mark;
};

void pump(int readEnd, int originalError) {
    MarkReader reader(originalError);
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t got = read(readEnd, buffer, sizeof(buffer));
        if (got <= 0) {
            close(readEnd);
            std::lock_guard<std::mutex> lock(g_mutex);
            g_isPumpDone = true;
            g_pumpMoved.notify_all();
            return;
        }
        reader.take(buffer, static_cast<std::size_t>(got));
    }
}
} // namespace

bool LogTap::start() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_isStarted) {
        return true;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        std::fprintf(stderr, "W/LogTap: cannot make a pipe for the log\n");
        return false;
    }
    const int originalError = dup(STDERR_FILENO);
    if (originalError < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
        std::fprintf(stderr, "W/LogTap: cannot redirect the log\n");
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    close(ends[1]);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    g_originalError = originalError;
    g_isPumpDone = false;
    g_pump = std::thread(pump, ends[0], originalError);
    g_isStarted = true;
    return true;
}

void LogTap::stop() {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (!g_isStarted) {
        return;
    }
    g_isStarted = false;
    std::fflush(stderr);
    // Standard error was the pipe's writer: the reader drains it and ends.
    dup2(g_originalError, STDERR_FILENO);
    const bool isDrained = g_pumpMoved.wait_for(lock, kDrainWait, [] { return g_isPumpDone; });
    std::thread pumping = std::move(g_pump);
    lock.unlock();
    if (isDrained) {
        pumping.join();
    } else {
        pumping.detach();
    }
}

std::vector<std::string> LogTap::takeLines() {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_isStarted && !g_isPumpDone) {
        // The pump reads on its own thread: without this, a line written just
        // now would reach the taker a frame or more later, depending on how
        // busy the machine is.
        // Counted before the write, so the pump knows the mark is awaited.
        const std::uint64_t number = ++g_marksSent;
        lock.unlock();
        char mark[kMaxMarkDigits + 3];
        const int length = std::snprintf(mark, sizeof mark, "%c%llu%c", kMarkStart,
                                         static_cast<unsigned long long>(number), kMarkEnd);
        // One write of a few bytes into a pipe is never split by another writer's.
        const bool isSent = write(STDERR_FILENO, mark, static_cast<std::size_t>(length)) == length;
        lock.lock();
        if (isSent) {
            g_pumpMoved.wait_for(lock, kSyncWait, [number] { return g_marksSeen >= number || g_isPumpDone; });
        } else if (g_marksSent == number) {
            --g_marksSent;
        }
    }
    std::vector<std::string> lines(g_lines.begin(), g_lines.end());
    g_lines.clear();
    return lines;
}
