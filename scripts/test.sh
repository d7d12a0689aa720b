#!/usr/bin/env bash
# Sets up, builds everything with the sanitizers on, and runs every test
# (windows on Qt's offscreen platform). The benchmark programs are built too,
# so a changed contract breaks the build instead of a benchmark; they are not run.
set -euo pipefail
cd "$(dirname "$0")/.."
# The time of each phase, printed at the end (also after a failure), so the
# change that slows one shows. A phase starts with the first command below
# that begins as its pattern does.
phase_names=() phase_secs=() phase_now="" phase_from=$SECONDS
phase_mark() {
  local next
  case "$1" in
    "bash scripts/setup.sh"*) next="set-up" ;;
    "cmake "*) next="build" ;;
    "ctest "*) next="ctest" ;;
    "for t in "*) next="shuffled runs" ;;
    end) next="" ;;
    *) return 0 ;;
  esac
  [ "$next" != "$phase_now" ] || return 0
  if [ -n "$phase_now" ]; then
    phase_names+=("$phase_now")
    phase_secs+=($((SECONDS - phase_from)))
  fi
  phase_now=$next phase_from=$SECONDS
}
phase_report() {
  phase_mark end
  echo "== Phase times"
  local i
  for i in "${!phase_names[@]}"; do
    printf '%-14s %5d s  (%d min %02d s)\n' "${phase_names[$i]}" "${phase_secs[$i]}" \
      $((phase_secs[i] / 60)) $((phase_secs[i] % 60))
  done
  printf '%-14s %5d s  (%d min %02d s)\n' total "$SECONDS" $((SECONDS / 60)) $((SECONDS % 60))
}
trap 'phase_mark "$BASH_COMMAND"' DEBUG
trap phase_report EXIT
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOPSARO_SANITIZE=ON -DOPSARO_TESTS=ON \
  -DOPSARO_BENCH=ON -DCMAKE_UNITY_BUILD=ON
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
