#!/usr/bin/env bash
# Sets up and builds (tools/setup.sh), then runs every test: the native suite, then the
# Windows cross build's unit tests and CLI comparison under Wine (tools/windows-cross.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
tools/windows-cross.sh
