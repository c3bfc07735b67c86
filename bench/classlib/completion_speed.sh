#!/usr/bin/env bash
# What completing a name through the library costs, in one hyperfine run: a fresh
# `quorvane-cli resolve` of a name the page table holds (String) beside names only the
# library has (Optional; Builder, with 16 classes to read; Entry, nested), on the JDK
# this machine uses and on a class path of 50 jars (whose names are listed once). Then
# the same inside one process (class_library_bench complete): the first time, and again.
#
#     bench/classlib/completion_speed.sh [RUNS]
#
# QV_BASELINE_CLI names an earlier quorvane-cli to time beside it. Needs ./build and
# hyperfine. Run it on a machine doing nothing else. (-i: the baseline does not find Optional.)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-40}
cli=build/src/cli/quorvane-cli
bench=build/bench/classlib/class_library_bench
[ -x "$cli" ] && [ -x "$bench" ] || { echo "bench: build first (tools/setup.sh)" >&2; exit 1; }

commands=(
  -n "resolve String" "$cli resolve String"
  -n "resolve Optional" "$cli resolve Optional"
  -n "resolve Builder" "$cli resolve Builder"
  -n "resolve Entry" "$cli resolve Entry"
)
if [ -n "${QV_BASELINE_CLI:-}" ]; then
  commands+=(-n "baseline: resolve String" "$QV_BASELINE_CLI resolve String"
             -n "baseline: resolve Optional" "$QV_BASELINE_CLI resolve Optional")
fi
mapfile -t jars < <(find /usr/share/java -maxdepth 1 -name '*.jar' -type f | sort | head -50)
if [ "${#jars[@]}" -eq 50 ]; then
  list=$(IFS=:; echo "${jars[*]}")
  commands+=(-n "resolve String, 50 jars" "$cli resolve --class-path $list String"
             -n "resolve Optional, 50 jars" "$cli resolve --class-path $list Optional")
fi
hyperfine -N -i --warmup 5 --runs "$runs" "${commands[@]}"

echo "== in one process"
for name in Optional Builder Entry; do "$bench" complete "$name"; done
