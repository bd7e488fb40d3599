// The content patcher fetching 200 files of 1 MB from a local server (a JVM
// child with a 64 MB heap, so whole files in memory would not fit for long).
// Reports the run's time and the child's peak resident memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {
constexpr const char* kFileCount = "200";
constexpr const char* kMegabytesPerFile = "1";
constexpr double kKilobytesPerMegabyte = 1024.0;
constexpr double kMillisecondsPerSecond = 1000.0;

void Fetch200FilesOf1MB(benchmark::State& state) {
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            execlp("java", "java", "-Xmx64m", "-cp", DINO_PATCHER_BENCH_CLASSPATH,
                   "io.dinoland.desktop.PatcherSpeedMain", ".", kFileCount, kMegabytesPerFile,
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string output;
        char buffer[256];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
            output.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipeEnds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const std::string installed = std::string("installed ") + kFileCount;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.find(installed) == std::string::npos) {
            state.SkipWithError(("the patch run failed: " + output).c_str());
            return;
        }
        state.SetIterationTime(std::stod(output) / kMillisecondsPerSecond);
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
    }
}
BENCHMARK(Fetch200FilesOf1MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
