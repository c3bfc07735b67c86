#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz/ and runs each in
# turn for the given time, starting from its seed corpus.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Findings (crash-*, leak-*, timeout-*) land in fuzz/findings/TARGET/; the corpus grown
# while running stays in fuzz/corpus-work/TARGET/ (not kept in git). Executions and
# findings are summarised at the end. The run fails when a target is missing, runs no
# input, or finds something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true

tools/install_packages.sh clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUORVANE_FUZZ=ON -DQUORVANE_BUILD_UI=OFF \
  -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The targets as the build defines them: name, program, seed folders.
declare -A program=() seeds=()
all=()
while read -r name binary seedFolders; do
  [ -n "$name" ] || continue
  program[$name]="build-fuzz/$binary"
  seeds[$name]="$seedFolders"
  all+=("$name")
done <build-fuzz/fuzz_targets.txt
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
for target in "${targets[@]}"; do
  [ -n "${program[$target]+set}" ] || { echo "fuzz: no target $target" >&2; exit 1; }
done

# Everything, so that a fuzz tree is known to build whole (quorvane-cli included).
cmake --build build-fuzz -j2

summary=()
failed=0
for target in "${targets[@]}"; do
  binary="${program[$target]}"
  if [ ! -x "$binary" ]; then
    summary+=("$target: MISSING ($binary)")
    failed=1
    continue
  fi
  work="fuzz/corpus-work/$target"
  findings="fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  log="$work/run.log"
  echo "fuzz: $target for ${seconds}s"
  corpora=("$work")
  read -ra seedFolders <<<"${seeds[$target]}"  # none, one or several folders
  corpora+=("${seedFolders[@]}")
  nice -n 10 "$binary" "${corpora[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || true
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  found=$(find "$findings" -type f | wc -l)
  summary+=("$target: ${runs:-0} executions, $found findings")
  if [ -z "$runs" ] || [ "$runs" -eq 0 ] || [ "$found" -ne 0 ]; then
    failed=1
  fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"
