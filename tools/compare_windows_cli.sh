#!/usr/bin/env bash
# Runs the native quorvane-cli and the Windows quorvane-cli.exe (under Wine) on the same
# look-ups and pages and fails unless every run's standard output and exit status are the
# same, byte for byte. The Windows CLI writes LF line ends, as the native one does.
#
#     WINE=/usr/lib/wine/wine64 tools/compare_windows_cli.sh NATIVE_CLI WINDOWS_CLI
#
# The Windows CLI is given Windows paths (Z:\..., Wine's drive for the Unix root, with
# backslashes, forward slashes or both), a ';'-separated class path and a non-ASCII folder.
# Reads the JDK of `java` on PATH; the JDK 17 API docs and ../shared/docs-corpus where
# they are there.
set -euo pipefail
native=$(realpath "$1")
windows=$(realpath "$2")
wine=${WINE:-wine64}
repo=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0
retries=0
failures=0

# The Windows form of a Unix path: Z:\dir\file.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

javaHome=$(dirname "$(dirname "$(realpath "$(command -v java)")")")
modules="$javaHome/lib/modules"
if [ ! -f "$modules" ]; then
  echo "compare_windows_cli: no $modules" >&2
  exit 1
fi

# compare LABEL -- NATIVE_ARGS... -- WINDOWS_ARGS...
# Both find the JDK through JAVA_HOME, the Windows CLI in its Windows form; with
# windowsJavaHome empty, the Windows CLI looks for it itself.
windowsJavaHome=$(winpath "$javaHome")
compare() {
  local label=$1 nativeArgs=() windowsArgs=()
  shift 2
  while [ "$1" != -- ]; do nativeArgs+=("$1"); shift; done
  shift
  windowsArgs=("$@")
  local nativeStatus=0
  env JAVA_HOME="$javaHome" "$native" "${nativeArgs[@]}" </dev/null >"$work/native.out" 2>"$work/native.err" ||
    nativeStatus=$?
  runs=$((runs + 1))
  runWindows "${windowsArgs[@]}"
  if ! sameAsNative; then
    # Once in a few thousand starts Wine itself fails a program (seen: empty output); a
    # second start tells such a hiccup from a real difference, which stays.
    echo "retrying under Wine: $label (exit $windowsStatus; $(head -c 200 "$work/windows.err" | tr '\n' ' '))"
    retries=$((retries + 1))
    runWindows "${windowsArgs[@]}"
    if ! sameAsNative; then
      failures=$((failures + 1))
      echo "DIFFERENT: $label (exit $nativeStatus native, $windowsStatus Windows)"
      diff "$work/native.out" "$work/windows.out" | head -5 || true
      head -3 "$work/windows.err"
    fi
  fi
}

runWindows() {
  local windowsEnv=(env -u JAVA_HOME)
  [ -z "$windowsJavaHome" ] || windowsEnv+=(JAVA_HOME="$windowsJavaHome")
  windowsStatus=0
  "${windowsEnv[@]}" "$wine" "$windows" "$@" </dev/null >"$work/windows.out" 2>"$work/windows.err" || windowsStatus=$?
}

sameAsNative() { [ "$nativeStatus" = "$windowsStatus" ] && cmp -s "$work/native.out" "$work/windows.out"; }

# 1. The classes of the JDK's class list, in runs of 200 names (a Windows command line
#    holds at most 32767 characters).
grep -E '^[A-Za-z0-9_$/]+$' "$javaHome/lib/classlist" | tr / . >"$work/classes"
split -l 200 "$work/classes" "$work/chunk."
for chunk in "$work"/chunk.*; do
  mapfile -t names <"$chunk"
  compare "signatures of $(basename "$chunk")" -- signatures "${names[@]}" -- signatures "${names[@]}"
done
for args in "members java.util.ArrayList" "members --search index java.lang.String" "resolve String" "resolve Map.Entry" \
            "resolve JButton" "members --complete JButton" "signatures no.Such"; do
  read -ra words <<<"$args"
  compare "$args" -- "${words[@]}" -- "${words[@]}"
done

# 2. The JDK library named on the class path, in the forms of a Windows path.
for form in "$(winpath "$modules")" "$(winpath "$modules" | tr '\\' /)" "$(winpath "$javaHome")"; do
  compare "signatures --class-path $form" -- signatures --class-path "$modules" java.lang.String 'java.util.Map$Entry' \
    -- signatures --class-path "$form" java.lang.String 'java.util.Map$Entry'
done

# 3. Without JAVA_HOME: the newest JDK under the Wine prefix's %ProgramFiles%, where the
#    machine's JDK is linked in as an Eclipse Adoptium one.
if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX/drive_c/Program Files" ]; then
  vendor="$WINEPREFIX/drive_c/Program Files/Eclipse Adoptium"
  mkdir -p "$vendor"
  ln -sfn "$javaHome" "$vendor/jdk-17-quorvane-test"
  windowsJavaHome=
  compare "default JDK under ProgramFiles" -- signatures java.lang.String -- signatures java.lang.String
  windowsJavaHome=$(winpath "$javaHome")
  rm "$vendor/jdk-17-quorvane-test"
fi

# 4. A class folder and a jar in a folder with a space and non-ASCII characters.
folder="$work/Jåva dökumente ☕"
mkdir -p "$folder/src/p" "$folder/src/q"
printf 'package p; public class Hello { public Hello(String s) {} public int größe(long[] a) { return 0; } }\n' \
  >"$folder/src/p/Hello.java"
printf 'package q; public class Jarred<T> { public T get() { return null; } }\n' >"$folder/src/q/Jarred.java"
LC_ALL=C.UTF-8 javac -encoding UTF-8 -d "$folder/classes" "$folder/src/p/Hello.java"
LC_ALL=C.UTF-8 javac -d "$folder/jarred" "$folder/src/q/Jarred.java"
(cd "$folder/jarred" && LC_ALL=C.UTF-8 jar cf "$folder/lib s.jar" q)
compare "class path in a non-ASCII folder" -- signatures --class-path "$folder/classes:$folder/lib s.jar" p.Hello q.Jarred \
  -- signatures --class-path "$(winpath "$folder/classes");$(winpath "$folder/lib s.jar")" p.Hello q.Jarred

# 5. Member documentation from the JDK 17 API docs.
api=/usr/share/doc/openjdk-17-jre-headless/api
if [ -d "$api" ]; then
  while read -r name member count; do
    compare "doc $name $member $count" -- doc --docpath "$api" "$name" "$member" "$count" \
      -- doc --docpath "$(winpath "$api")" "$name" "$member" "$count"
  done <<'PICKS'
java.lang.String indexOf 1
java.lang.String String 0
java.util.HashMap get 0
java.lang.Object wait 2
java.util.Map$Entry comparingByKey 0
javax.swing.JButton JButton 1
java.util.concurrent.ConcurrentHashMap computeIfAbsent 1
PICKS
fi

# 6. Member documentation from the JDK's sources: src.zip named as the root, and found by
#    the class's library (JAVA_HOME's) without one.
sources="$javaHome/lib/src.zip"
if [ -f "$sources" ]; then
  while read -r name member count entry; do
    compare "doc from src.zip $name $member" -- doc --docpath "$sources" --entry "$entry" "$name" "$member" "$count" \
      -- doc --docpath "$(winpath "$sources")" --entry "$entry" "$name" "$member" "$count"
    compare "doc without a root $name $member" -- doc --docpath "" --entry "$entry" "$name" "$member" "$count" \
      -- doc --docpath "" --entry "$entry" "$name" "$member" "$count"
  done <<'PICKS'
java.lang.String indexOf 1 int indexOf(String,int)
java.util.ArrayList isEmpty 0 boolean isEmpty()
java.util.Optional map 0 Optional map(Function)
java.util.concurrent.TimeUnit valueOf 0 static TimeUnit valueOf(String)
java.util.Map$Entry getKey 0 abstract Object getKey()
PICKS
fi

# 7. Member documentation from pages of every javadoc generation: the first three names
#    on the page that a "(" follows, each with the counts 0 and 1.
corpus="$repo/../shared/docs-corpus"
if [ -f "$corpus/PAGES.tsv" ]; then
  corpus=$(realpath "$corpus")
  while IFS=$'\t' read -r _ _ stored docpath name; do
    mapfile -t members < <(grep -aoE '\b[a-z][A-Za-z0-9_]*\(' "$corpus/$stored" | sort -u | head -3 | tr -d '(')
    for member in "${members[@]}"; do
      for count in 0 1; do
        compare "doc $docpath $name $member $count" -- doc --docpath "$corpus/$docpath" "$name" "$member" "$count" \
          -- doc --docpath "$(winpath "$corpus/$docpath")" "$name" "$member" "$count"
      done
    done
  done < <(tail -n +2 "$corpus/PAGES.tsv")
fi

echo "compare_windows_cli: $runs runs, $failures different ($retries started twice under Wine)"
[ "$failures" -eq 0 ]
