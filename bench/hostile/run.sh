#!/usr/bin/env bash
# The hostile inputs that once took minutes or gigabytes, timed beside an earlier build
# in one run: wall time and peak memory of each case, each run cut off after a limit.
#   1. the documentation text area given an entry of one line of 1 and 10 MiB, whole (as
#      the window gave it) and bounded (as it does now): text_area_bench;
#   2. a 150,000-deep chain of classes looked up in steps of 999;
#   3. four failed look-ups of a 32,767-character dotted name in one process;
#   6. members of a 900-deep chain whose top and root declare the same 20,000 methods, of
#      a class of 5,000 and of 10,000 interfaces that declare the same 10 methods, of one
#      of 16,000 pairs of interfaces of two heights, and of a chain of 900 interfaces
#      that each declare the same 2,000 methods;
#   7. doc on a page of 1 GiB without a line break;
#   8. doc of a 120 KB dotted class name.
#
#     bench/hostile/run.sh BASELINE_CLI [LIMIT_SECONDS]
#
# BASELINE_CLI is a quorvane-cli built from an earlier commit; the current one is
# ./build's (configured with -DQUORVANE_BUILD_BENCH=ON for text_area_bench). The inputs
# are made in a temporary folder (about 1.1 GB). QV_TEXT_AREA_MIB lists the line sizes of
# case 1 (default "1 10"; the whole 1 MiB line alone takes about 90 s). Needs GNU time.
set -euo pipefail
cd "$(dirname "$0")/../.."
baseline=${1:?usage: bench/hostile/run.sh BASELINE_CLI [LIMIT_SECONDS]}
limit=${2:-120}
cli=build/src/cli/quorvane-cli
area=build/bench/hostile/text_area_bench
cmake --build build --target quorvane-cli make_hostile_libraries text_area_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build/tests/classlib/make_hostile_libraries "$work"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
with open(f"{work}/Page.html", "wb") as page:   # 1 GiB, no line break
    page.write(b"<H2>Method Detail</H2>")
    block = b"<p>public void f(int a, int b) and more text " * 22000
    for _ in range((1 << 30) // len(block)):
        page.write(block)
print(".".join(["a"] * 16384), file=open(f"{work}/dotted-32767", "w"), end="")
print(".".join(["a"] * 61440), file=open(f"{work}/dotted-120k", "w"), end="")
PY
steps=$(seq 999 999 149999 | sed 's/^/h.C/' | tr '\n' ' ')
dotted=$(cat "$work/dotted-32767")
dotted120=$(cat "$work/dotted-120k")

# One run: "seconds  peak-MiB  exit"; a run cut off at the limit shows ">LIMIT s" and exit 124.
measure() {
  /usr/bin/time -f '%e %M %x' -o "$work/time" timeout "$limit" "$@" >/dev/null 2>&1 || true
  read -r seconds kib status < <(tail -1 "$work/time")
  [ "$status" = 124 ] && seconds=">$limit"
  printf '%8s s %7.1f MiB  exit %-3s' "$seconds" "$(echo "$kib/1024" | bc -l)" "$status"
}

row() {  # label, then the command after the CLI
  local label=$1; shift
  printf '%-52s | before %s | after %s\n' "$label" "$(measure "$baseline" "$@")" "$(measure "$cli" "$@")"
}

echo "# Hostile inputs, $(date -u +%Y-%m-%dT%H:%MZ), limit ${limit} s; before: $baseline"
for mib in ${QV_TEXT_AREA_MIB-1 10}; do
  printf '%-52s | before %s | after %s\n' "1. text area, one line of $mib MiB" \
    "$(QT_QPA_PLATFORM=offscreen measure "$area" whole "$mib")" "$(QT_QPA_PLATFORM=offscreen measure "$area" bounded "$mib")"
done
row "2. chain of 150,000 in steps of 999 (signatures)" signatures --class-path "$work/chain-150000.jar" $steps
row "3. four failed look-ups of a 32,767-char name" signatures "$dotted" "$dotted" "$dotted" "$dotted"
row "6. members, 900-deep chain of 20,000 methods" members --class-path "$work/chain-900.jar" h.C899
row "6. signatures, 900-deep chain of 20,000 methods" signatures --class-path "$work/chain-900.jar" h.C899
row "6. members, 5,000 interfaces" members --class-path "$work/wide-5000.jar" h.Wide
row "6. members, 10,000 interfaces" members --class-path "$work/wide-10000.jar" h.Wide
row "6. signatures, 16,000 pairs of interfaces, two heights" signatures --class-path "$work/mixed-16000.jar" h.Mixed
row "6. signatures, chain of 900 interfaces, 2,000 methods" signatures --class-path "$work/interfaces-900.jar" h.Deep
row "7. doc, 1 GiB page without a line break" doc --docpath "$work" Page f 0
row "8. doc, 120 KB dotted class name" doc --docpath "$work" "$dotted120" f 0
