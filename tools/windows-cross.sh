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

tools/install_packages.sh cmake g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 googletest nlohmann-json3-dev

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DQUORVANE_BUILD_UI=OFF \
  -DQUORVANE_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
# Only what the Windows run needs: the CLI and the portable unit tests.
cmake --build build-win -j"$(nproc)" --target quorvane-cli test_programs
[ "${1:-}" = "--build" ] && exit 0

source tools/wine_session.sh
start_wine_session

ctest --test-dir build-win --output-on-failure -L unit -j"$(nproc)"

# The native CLI to compare with: the native build's, or one made here without it.
native=build/src/cli/quorvane-cli
if [ ! -x "$native" ]; then
  cmake -S . -B build-win/native -DQUORVANE_BUILD_UI=OFF -DQUORVANE_BUILD_TESTS=OFF >/dev/null
  cmake --build build-win/native -j"$(nproc)" --target quorvane-cli
  native=build-win/native/src/cli/quorvane-cli
fi
WINE="$wine" tools/compare_windows_cli.sh "$native" build-win/src/cli/quorvane-cli.exe
