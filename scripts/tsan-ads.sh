#!/usr/bin/env bash
# Builds the headless tests with ThreadSanitizer in build/tsan and runs the tests whose code
# takes events from another thread (the ad network and its controller), five times over.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-4}
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOPLARK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build/tsan -j "$JOBS" --target hoplark_tests
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" build/tsan/tests/hoplark_tests \
  --gtest_filter='AdsController*:AdNetwork*' --gtest_repeat=5
