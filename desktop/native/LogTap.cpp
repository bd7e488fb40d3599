#include "LogTap.h"

#include <unistd.h>

#include <chrono>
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
std::condition_variable g_pumpEnded;
bool g_isPumpDone = false;
// A child process that still holds standard error keeps the pipe open.
constexpr auto kDrainWait = std::chrono::seconds(1);

void keepLine(std::string line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_lines.size() >= kMaxKeptLines) {
        g_lines.pop_front();
    }
    g_lines.push_back(std::move(line));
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
            g_pumpEnded.notify_all();
            return;
        }
        ssize_t written = 0;
        while (written < got) {
            const ssize_t now =
                write(originalError, buffer + written, static_cast<std::size_t>(got - written));
            if (now <= 0) {
                break;
            }
            written += now;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            keepLine(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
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
    const bool isDrained = g_pumpEnded.wait_for(lock, kDrainWait, [] { return g_isPumpDone; });
    std::thread pumping = std::move(g_pump);
    lock.unlock();
    if (isDrained) {
        pumping.join();
    } else {
        pumping.detach();
    }
}

std::vector<std::string> LogTap::takeLines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> lines(g_lines.begin(), g_lines.end());
    g_lines.clear();
    return lines;
}
