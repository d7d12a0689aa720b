#!/usr/bin/env bash
# Sets up, builds everything with the sanitizers on, and runs every test
# (windows on Qt's offscreen platform). The benchmark programs are built too,
# so a changed contract breaks the build instead of a benchmark; they are not run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOPSARO_SANITIZE=ON -DOPSARO_TESTS=ON \
  -DOPSARO_BENCH=ON
cmake --build build/test -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure -j "$(nproc)" --timeout 300
# Each test program whole and in a shuffled order too: a test that leans on
# what another left behind fails here. The seed repeats the order.
for t in tests/test_*; do
  [ -f "$t" ] && [ -x "$t" ] || continue
  seed=$((RANDOM % 99999 + 1))
  echo "== $t --gtest_shuffle --gtest_random_seed=$seed"
  "$t" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done
