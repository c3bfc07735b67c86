#!/usr/bin/env bash
# Builds the portable core, its unit tests and quorvane-cli.exe for 64-bit Windows with
# Debian's MinGW-w64 cross compiler in ./build-win, runs the unit tests under Wine, and
# checks that the Windows CLI writes what the native one writes, byte for byte
# (tools/compare_windows_cli.sh). Installs what is missing (root or sudo).
#
#     tools/windows-cross.sh            build, test, compare
#     tools/windows-cross.sh --build    build only
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_packages.sh cmake g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 googletest

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DQUORVANE_BUILD_UI=OFF \
  -DQUORVANE_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
# Only what the Windows run needs: the CLI and the portable unit tests.
cmake --build build-win -j"$(nproc)" --target quorvane-cli platform_tests model_tests config_tests docs_tests \
  classlib_tests
[ "${1:-}" = "--build" ] && exit 0

# A Wine prefix of the build's own, made once; no prompts for Mono or Gecko.
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
# A server an earlier run left behind goes first: waiting for it would never end.
"$wineserver" -k >/dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "windows-cross: making the Wine prefix $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w  # the prefix is written when its set-up ends
fi
# One Wine server serves the whole run rather than one per program. The session's
# services start here, with no output of ours: started by a test, they would hold
# CTest's pipes open for good.
"$wineserver" -p 60 </dev/null >/dev/null 2>&1 || true
"$wine" wineboot </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT

ctest --test-dir build-win --output-on-failure -L unit -j"$(nproc)"

# The native CLI to compare with: the native build's, or one made here without it.
native=build/src/cli/quorvane-cli
if [ ! -x "$native" ]; then
  cmake -S . -B build-win/native -DQUORVANE_BUILD_UI=OFF -DQUORVANE_BUILD_TESTS=OFF >/dev/null
  cmake --build build-win/native -j"$(nproc)" --target quorvane-cli
  native=build-win/native/src/cli/quorvane-cli
fi
WINE="$wine" tools/compare_windows_cli.sh "$native" build-win/src/cli/quorvane-cli.exe
