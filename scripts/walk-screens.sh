#!/usr/bin/env bash
# Runs the learner's walk through the whole program on a virtual X display
# with a window manager and the real sound device (a sound server with a
# silent output of its own), and saves a picture of the screen at every
# screen into the given folder (default: build/walk-screens). The build
# folder is the test command's, build/test, unless BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/walk-screens}")"
bash scripts/setup.sh
missing=()
command -v pulseaudio >/dev/null || missing+=(pulseaudio)
command -v openbox >/dev/null || missing+=(openbox)
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build="${BUILD:-build/test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOPSARO_SANITIZE=ON -DOPSARO_TESTS=ON
cmake --build "$build" -j "$(nproc)" --target test_kokonaisuus demo_data
rm -rf "$out"
mkdir -p "$out"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
stop_sound() {
  XDG_RUNTIME_DIR="$runtime" HOME="$runtime" pulseaudio --kill 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop_sound EXIT
XDG_RUNTIME_DIR="$runtime" HOME="$runtime" pulseaudio -n --daemonize=yes --exit-idle-time=-1 \
  -L module-native-protocol-unix -L "module-null-sink sink_name=walk" -L module-always-sink \
  2>/dev/null
export PULSE_SERVER="unix:$runtime/pulse/native"
# The sound system's client library keeps a little memory to the end.
export ASAN_OPTIONS=detect_leaks=0
export XDG_RUNTIME_DIR="$runtime"
cd "$build"
# Under a window manager, as on a learner's desktop: it decides which window
# is on top and has the focus.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb OPSARO_KAVELY_KUVAT="$out" \
  bash -c 'openbox & wm=$!
    tests/test_kokonaisuus --gtest_filter="Kavely.*"
    rc=$?
    kill "$wm"
    exit "$rc"'
echo "Screens saved in $out"
