# The two set-up commands: `make run` (the game) and `make test` (all tests).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan
ARGS ?=

.PHONY: run test bench deps release asan clean

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOPLARK_TESTS=OFF -DHOPLARK_WERROR=ON >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	@./$(RELEASE_DIR)/hoplark $(ARGS)

# The test build: -O1 gives the sanitizers the speed they need and line tables (-g1) are all their
# stack traces use; -O2 with full debug information cost about 70% more compile time.
ASAN_FLAGS := -O1 -g1 -DNDEBUG

asan: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_SANITIZE=ON -DHOPLARK_WERROR=ON \
	  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$(ASAN_FLAGS)" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(ASAN_FLAGS)" >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# The leak check does not follow the GL driver's dynamic thread-local blocks: in some memory
# layouts reading them crashes the checker after every test has passed.
test: asan
	@cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 300

bench: deps
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOPLARK_TESTS=OFF -DHOPLARK_WERROR=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@./build/bench/bench/hoplark_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	@if [ -x build/bench/bench/hoplark_sdl_bench ]; then SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  ./build/bench/bench/hoplark_sdl_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; fi

clean:
	rm -rf build
