// The desktop host's own cost per frame: input, queued callbacks, the JNI
// frame call into the core, the players, the overlay and the swap, with the
// app paused so the scene's work is left out. A JVM in this process runs the
// Java host's frames on a headless pbuffer.

#include <benchmark/benchmark.h>

#include <jni.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {
constexpr int kFramesPerCall = 60;

struct HostVm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass probe = nullptr;
    jmethodID frames = nullptr;
    std::string error;
};

HostVm& hostVm() {
    static HostVm gs_vm = [] {
        HostVm made;
        // No sound device is needed to measure frames.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string classPath = std::string("-Djava.class.path=") + DINO_DESKTOP_CLASSPATH;
        std::string libraryPath = std::string("-Djava.library.path=") + DINO_DESKTOP_LIBRARY_PATH;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = libraryPath.data();
        options[2].optionString = const_cast<char*>("-Djava.awt.headless=true");
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = 3;
        arguments.options = options;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&made.vm, &env, &arguments) != JNI_OK) {
            made.error = "no JVM";
            return made;
        }
        made.env = static_cast<JNIEnv*>(env);
        made.probe = made.env->FindClass("io/dinoland/desktop/FrameProbe");
        jmethodID open =
            made.probe == nullptr ? nullptr : made.env->GetStaticMethodID(made.probe, "open", "(II)Z");
        made.frames =
            made.probe == nullptr ? nullptr : made.env->GetStaticMethodID(made.probe, "frames", "(IZ)V");
        if (open == nullptr || made.frames == nullptr) {
            made.error = "no FrameProbe in the host's jar";
            return made;
        }
        if (made.env->CallStaticBooleanMethod(made.probe, open, 1024, 768) != JNI_TRUE) {
            made.error = "the host could not start";
        }
        return made;
    }();
    return gs_vm;
}

void runFrames(benchmark::State& state, bool isDrawn) {
    HostVm& host = hostVm();
    if (!host.error.empty()) {
        state.SkipWithError(host.error.c_str());
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host.env->CallStaticVoidMethod(host.probe, host.frames, kFramesPerCall,
                                       isDrawn ? JNI_TRUE : JNI_FALSE);
        if (host.env->ExceptionCheck()) {
            host.env->ExceptionDescribe();
            host.env->ExceptionClear();
            state.SkipWithError("a frame threw");
            return;
        }
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    const auto frames = static_cast<double>(state.iterations()) * kFramesPerCall;
    state.counters["us_per_frame"] = elapsed.count() / frames;
}

// A frame that is not drawn: what a headless run pays between screenshots.
void HostFrameUndrawn(benchmark::State& state) {
    runFrames(state, false);
}
// A drawn 1024x768 frame: clear, overlay pass and swap on llvmpipe.
void HostFrameDrawn1024x768(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(HostFrameUndrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(HostFrameDrawn1024x768)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
