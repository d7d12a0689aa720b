#!/usr/bin/env bash
# Sets up, builds the program and the demo course, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOPSARO_TESTS=OFF
cmake --build build/run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available, so the program's windows cannot be shown."
  echo "Run it under a virtual display instead:  xvfb-run -a bash scripts/run.sh"
  exit 1
fi
exec build/run/asennus/opsaro "$@"
