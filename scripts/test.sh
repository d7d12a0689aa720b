#!/usr/bin/env bash
# Sets up, builds everything with the sanitizers on, and runs every test
# (windows on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOPSARO_SANITIZE=ON -DOPSARO_TESTS=ON
cmake --build build/test -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure -j "$(nproc)" --timeout 300
