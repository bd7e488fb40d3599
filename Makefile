# The two everyday commands: `make run` and `make test`. Both install what is
# missing, configure and build into build/ first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cmake --build $(BUILD_DIR) --target run

# A test that fails is run once more before it counts as failed: the
# end-to-end runs share the machine with every other test, and under heavy
# load one of them has, rarely, missed a screenshot's moment.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2 $(CTEST_ARGS)

# `make bench`: always an optimised (Release) build in its own folder,
# BENCH_DIR, whatever build/ was configured as. Google Benchmark takes its
# flags from the environment too: `BENCHMARK_FILTER=Sprite make bench`;
# DINO_BENCH_ROUNDS sets the interleaved rounds of the sprite benchmark.
BENCH_DIR ?= build-bench

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	cmake --build $(BENCH_DIR) --target run-benchmarks

clean:
	rm -rf $(BUILD_DIR)

# `make fuzz`: a separate clang build of the libFuzzer targets in build-fuzz,
# then a run of one of them for FUZZ_SECONDS: FUZZER=layout_decoder_fuzzer
# (the default) or layout_reader_fuzzer, seeded with the test layouts, or
# layout_source_fuzzer, seeded with their designer sources.
# Not part of `make test`.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZER ?= layout_decoder_fuzzer

.PHONY: fuzz
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDINO_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target layout_decoder_fuzzer layout_reader_fuzzer layout_source_fuzzer fuzz_own_seeds
	mkdir -p $(FUZZ_DIR)/fuzz/corpus-$(FUZZER)
	SDL_AUDIODRIVER=dummy $(FUZZ_DIR)/fuzz/$(FUZZER) -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
		-rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
		$(FUZZ_DIR)/fuzz/corpus-$(FUZZER) \
		$(if $(filter layout_source_fuzzer,$(FUZZER)),$(FUZZ_DIR)/fuzz/source-seeds,$(FUZZ_DIR)/fuzz/seeds)
