#!/usr/bin/env bash
# What finding members and listing classes over the whole JDK cost, in one hyperfine
# run: a fresh `quorvane-cli find toUnmodifiableList` beside a JVM program doing the same
# through reflection (tests/cli/VisibleMembers.java, compiled first: every visible class
# loaded and its getMethods and getConstructors asked); `classes` of all JDK classes;
# bash completing a class name after "java.util."; then each one's peak resident size.
#
#     bench/classlib/find_speed.sh [RUNS]
#
# Needs ./build, hyperfine and a JDK. Run it on a machine doing nothing else.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-20}
cli=$(realpath build/src/cli/quorvane-cli)
[ -x "$cli" ] || { echo "bench: build first (tools/setup.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
javac -d "$work" tests/cli/VisibleMembers.java
complete_after="source data/completion/quorvane-cli.bash; COMP_WORDS=($cli members java.util.); COMP_CWORD=2; _quorvane_cli"

hyperfine -N --warmup 2 --runs "$runs" \
  -n "find toUnmodifiableList" "$cli find toUnmodifiableList" \
  -n "find -i to*List" "$cli find -i to*List" \
  -n "classes (all)" "$cli classes" \
  -n "bash completion after java.util." "bash --norc --noprofile -c '$complete_after'"
hyperfine -N --warmup 1 --runs 3 \
  -n "JVM: find toUnmodifiableList by reflection" \
  "java --add-modules ALL-SYSTEM -cp $work VisibleMembers find toUnmodifiableList"

echo "peak resident size (kB):"
for command in "find toUnmodifiableList" "find ''" "classes"; do
  printf '  %-26s %s\n' "$command" "$(eval "/usr/bin/time -f %M $cli $command" 2>&1 >/dev/null | tail -1)"
done
printf '  %-26s %s\n' "JVM find" \
  "$(/usr/bin/time -f %M java --add-modules ALL-SYSTEM -cp "$work" VisibleMembers find toUnmodifiableList 2>&1 >/dev/null | tail -1)"
