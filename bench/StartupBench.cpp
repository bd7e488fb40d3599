// From the launcher's process start to its first frame: the desktop host (JVM
// included) starts headless, loads the core and draws one frame, and says how
// long after its start the frame was swapped. Each iteration is one whole
// process; the time is the one the host reports.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;

void StartToFirstFrame(benchmark::State& state) {
    const std::string scenario = "startup-bench-scenario.json";
    std::ofstream(scenario) << R"({"steps": [{"screenshot": "first-frame.png"}]})";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + DINO_DESKTOP_LAUNCHER +
                                " --headless --scenario " + scenario + " --out startup-bench 2>&1";
    const std::string marker = "D/DesktopHost: first frame ";
    double wholeSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* output = popen(command.c_str(), "r");
        std::string text;
        char buffer[512];
        while (output != nullptr && std::fgets(buffer, sizeof(buffer), output) != nullptr) {
            text += buffer;
        }
        const int status = output == nullptr ? -1 : pclose(output);
        const std::chrono::duration<double> whole = std::chrono::steady_clock::now() - start;
        const std::size_t at = text.find(marker);
        if (status != 0 || at == std::string::npos) {
            state.SkipWithError("the host did not show a frame");
            return;
        }
        wholeSeconds += whole.count();
        state.SetIterationTime(std::stod(text.substr(at + marker.size())) / kMillisecondsPerSecond);
    }
    state.counters["whole_run_ms"] =
        wholeSeconds * kMillisecondsPerSecond / static_cast<double>(state.iterations());
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
