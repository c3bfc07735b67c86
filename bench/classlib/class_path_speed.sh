#!/usr/bin/env bash
# A fresh look-up of one class by quorvane-cli beside the JVM doing the same, side by
# side in one hyperfine run: on a class path of 50 jars (the class in the last of them,
# so that every jar before it is opened), and with no class path (java.lang.String).
#
#     bench/classlib/class_path_speed.sh [RUNS]
#
# The jars are the first 50 of /usr/share/java (Debian's Java libraries). The JVM runs the
# compiled ReflectionDump of the tests (build/tests/model/model-reference): Class.forName,
# getConstructors, getMethods. QV_BASELINE_CLI names an earlier quorvane-cli to time too.
# Needs ./build and hyperfine. Run it on a machine doing nothing else.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-30}
cli=build/src/cli/quorvane-cli
dump=build/tests/model/model-reference
[ -x "$cli" ] && [ -f "$dump/ReflectionDump.class" ] || { echo "bench: build first (tools/setup.sh)" >&2; exit 1; }

mapfile -t jars < <(find /usr/share/java -maxdepth 1 -name '*.jar' -type f | sort | head -50)
[ "${#jars[@]}" -eq 50 ] || { echo "bench: fewer than 50 jars in /usr/share/java" >&2; exit 1; }
list=$(IFS=:; echo "${jars[*]}")
last=${jars[49]}
name=$(unzip -Z1 "$last" | grep '\.class$' | grep -v 'module-info\|META-INF\|\$' | head -1 | sed 's/\.class$//; s|/|.|g')
echo "50 jars; looking up $name of $last"

commands=(
  -n "quorvane-cli, 50 jars" "$cli signatures --class-path $list $name"
  -n "JVM, 50 jars" "java -Xshare:auto -cp $dump:$list ReflectionDump names $name"
  -n "quorvane-cli, no class path" "$cli signatures java.lang.String"
  -n "JVM, no class path" "java -Xshare:auto -cp $dump ReflectionDump names java.lang.String"
)
if [ -n "${QV_BASELINE_CLI:-}" ]; then
  commands+=(-n "baseline quorvane-cli, no class path" "$QV_BASELINE_CLI signatures java.lang.String")
fi
hyperfine -N --warmup 3 --runs "$runs" "${commands[@]}"
