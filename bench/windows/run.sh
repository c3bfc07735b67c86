#!/usr/bin/env bash
# A fresh look-up of java.lang.String by the Windows quorvane-cli.exe under Wine, side by
# side in one run with the native CLI, and Wine's own share: the .exe started only to
# print its usage (no library read). Prints hyperfine's table.
#
#     bench/windows/run.sh [RUNS]
#
# Needs ./build (tools/setup.sh) and ./build-win (tools/windows-cross.sh --build), and
# hyperfine. Run it on a machine doing nothing else.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-100}
native=build/src/cli/quorvane-cli
windows=build-win/src/cli/quorvane-cli.exe
for f in "$native" "$windows"; do
  [ -x "$f" ] || { echo "bench: missing $f" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "bench: hyperfine is not installed" >&2; exit 1; }

source tools/wine_session.sh
start_wine_session  # its first start is not what is measured

javaHome=$(dirname "$(dirname "$(realpath "$(command -v java)")")")
windowsHome="Z:${javaHome//\//\\}"
hyperfine -N --warmup 5 --runs "$runs" \
  -n native "env JAVA_HOME=$javaHome $native signatures java.lang.String" \
  -n wine "env 'JAVA_HOME=$windowsHome' $wine $windows signatures java.lang.String" \
  -n "wine start-up only" -i "$wine $windows"
