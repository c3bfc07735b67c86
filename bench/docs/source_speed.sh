#!/usr/bin/env bash
# What documentation from sources costs, in one run:
#   1. a fresh `quorvane-cli doc` of String.indexOf(String,int) from the JDK's src.zip
#      beside the same pick from the HTML tree, and ArrayList.isEmpty (its text inherited
#      through two supertypes) likewise; `jshell` answering `/doc String.indexOf` beside
#      them; and, from the HTML tree, a pick that follows to a supertype's page
#      (HashMap.forEach, in Map's) or through a bridge method beside a direct one
#      (hyperfine);
#   2. how much of src.zip such a pick reads (strace: the bytes read from it);
#   3. a warm pick in the window with no Doc Path (window_bench under Xvfb, in a folder
#      without Quorvane.cfg, so that the JDK's sources serve).
#
#     bench/docs/source_speed.sh [RUNS]
#
# Needs ./build configured with -DQUORVANE_BUILD_BENCH=ON (bench/run_all.sh does it),
# hyperfine, strace and Xvfb. Run it on a machine doing nothing else.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
runs=${1:-30}
cli=$repo/build/src/cli/quorvane-cli
api=${QV_JDK_API_DOCS:-/usr/share/doc/openjdk-17-jre-headless/api}
sources=${QV_JDK_SOURCES:-/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip}
[ -x "$cli" ] || { echo "bench: build first (tools/setup.sh)" >&2; exit 1; }
[ -f "$sources" ] && [ -d "$api" ] || { echo "bench: needs $sources and $api (tools/setup.sh)" >&2; exit 1; }

indexOf=(--entry "int indexOf(String,int)" java.lang.String indexOf 1)
isEmpty=(--group java.util.ArrayList --entry "boolean isEmpty()" java.util.ArrayList isEmpty 0)
q() { printf '%q ' "$@"; }
jshell_doc=$(mktemp)
printf '/doc String.indexOf\n/exit\n' > "$jshell_doc"
trap 'rm -f "$jshell_doc"' EXIT

echo "== fresh quorvane-cli doc: sources beside pages (and jshell)"
hyperfine -N --warmup 3 --runs "$runs" \
  -n "String.indexOf from the HTML tree" "$(q "$cli" doc --docpath "$api" "${indexOf[@]}")" \
  -n "String.indexOf from src.zip" "$(q "$cli" doc --docpath "$sources" "${indexOf[@]}")" \
  -n "ArrayList.isEmpty from the HTML tree" "$(q "$cli" doc --docpath "$api" "${isEmpty[@]}")" \
  -n "ArrayList.isEmpty from src.zip" "$(q "$cli" doc --docpath "$sources" "${isEmpty[@]}")"
hyperfine -N --warmup 1 --runs 5 -n "jshell /doc String.indexOf" "jshell -q $jshell_doc"

echo "== a pick that follows to a supertype's page beside a direct pick (HTML tree)"
hyperfine -N --warmup 3 --runs "$runs" \
  -n "HashMap.get: its own page" \
  "$(q "$cli" doc --docpath "$api" --entry "Object get(Object)" java.util.HashMap get 0)" \
  -n "HashMap.forEach: to Map's page" \
  "$(q "$cli" doc --docpath "$api" --entry "void forEach(BiConsumer)" java.util.HashMap forEach 0)" \
  -n "String.compareTo(Object): a bridge" \
  "$(q "$cli" doc --docpath "$api" --entry "int compareTo(Object)" java.lang.String compareTo 0)"

echo "== bytes read from src.zip ($(stat -L -c %s "$sources") bytes) by one pick"
for pick in indexOf isEmpty; do
  declare -n args=$pick
  strace -f -e trace=openat,read,pread64 -e signal=none -o /tmp/qv-strace.$$ \
    "$cli" doc --docpath "$sources" "${args[@]}" >/dev/null
  python3 - "$sources" /tmp/qv-strace.$$ "$pick" <<'PY'
import re, sys, os
target, log, pick = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3]
fds, total = set(), 0
for line in open(log):
    m = re.search(r'openat\(.*?"([^"]+)".*\) = (\d+)', line)
    if m and os.path.realpath(m.group(1)) == target:
        fds.add(m.group(2))
    m = re.search(r'p?read(?:64)?\((\d+),.*\) = (\d+)', line)
    if m and m.group(1) in fds:
        total += int(m.group(2))
print(f"  {pick}: {total} bytes read from src.zip")
PY
  rm -f /tmp/qv-strace.$$
done

echo "== warm picks in the window, no Doc Path (the JDK's sources)"
window_bench=$repo/build/bench/app/window_bench
if [ -x "$window_bench" ]; then
  work=$(mktemp -d)
  (cd "$work" && QV_BENCH_SOURCES=1 "$repo/tests/tools/with_xvfb.sh" "$window_bench" "$runs" | sed -n '/Member pick/,$p')
  rm -rf "$work"
else
  echo "  (window_bench not built: configure with -DQUORVANE_BUILD_BENCH=ON)"
fi
