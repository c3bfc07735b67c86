#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Quorvane in
# ./build. Installing needs root or sudo; nothing is downloaded at build time.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  qt6-base-dev zlib1g-dev
  libgtest-dev libgmock-dev
  nlohmann-json3-dev        # JSON output
  zsh fish                  # the shell completions' checks
  fonts-dejavu-core         # the window's text, offscreen too
  openjdk-17-doc            # the API docs the documentation tests read
  openjdk-17-source         # the JDK sources the documentation falls back on, read by the tests
  xvfb xdotool libx11-dev   # tests in a real window
  twm x11-utils             # a window manager that frames it, and xwininfo
  python3                   # the page list's checker
  groff-base                # the manual page's check
  desktop-file-utils        # the desktop entry's check
  file                      # cpack's Debian package tells programs from other files with it
)
# A JDK is the reference the tests compare against; any installed one will do.
command -v javac >/dev/null 2>&1 || packages+=(openjdk-17-jdk-headless)

tools/install_packages.sh "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$(nproc)"
