#include "LogTap.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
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
// takeLines() writes this byte into the pipe and waits until the pump has read
// it: every line written before the call is then kept. The byte (ASCII's
// record separator) is never copied on nor kept, wherever it comes from.
constexpr char kSyncMark = '\x1e';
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

// Answers the oldest take still waiting. A mark byte that no take waits for
// (a stray one in a logged line) is dropped like every mark byte, and never
// puts the count ahead of the takes.
void markSeen() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_marksSeen < g_marksSent) {
        ++g_marksSeen;
        g_pumpMoved.notify_all();
    }
}

void keepText(const char* bytes, std::size_t count, int originalError, std::string& pending) {
    copyOn(originalError, bytes, count);
    pending.append(bytes, count);
    keepWholeLines(pending);
}

// Copies one chunk on and keeps its lines; each sync mark in it is answered
// once the lines before it are kept.
void takeChunk(const char* bytes, std::size_t count, int originalError, std::string& pending) {
    const char* end = bytes + count;
    while (bytes < end) {
        const char* mark = std::find(bytes, end, kSyncMark);
        keepText(bytes, static_cast<std::size_t>(mark - bytes), originalError, pending);
        if (mark == end) {
            return;
        }
        markSeen();
        bytes = mark + 1;
    }
}

void pump(int readEnd, int originalError) {
    std::string pending;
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
        takeChunk(buffer, static_cast<std::size_t>(got), originalError, pending);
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
        const std::uint64_t mark = ++g_marksSent;
        lock.unlock();
        const bool isSent = write(STDERR_FILENO, &kSyncMark, 1) == 1;
        lock.lock();
        if (isSent) {
            g_pumpMoved.wait_for(lock, kSyncWait, [mark] { return g_marksSeen >= mark || g_isPumpDone; });
        } else {
            --g_marksSent;
        }
    }
    std::vector<std::string> lines(g_lines.begin(), g_lines.end());
    g_lines.clear();
    return lines;
}
