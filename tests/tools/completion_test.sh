#!/usr/bin/env bash
# The shell completions of quorvane-cli, run without a terminal: bash's function called as
# bash calls it (COMP_WORDS, COMP_CWORD), fish's through "complete -C", zsh's parsed.
#
#     tests/tools/completion_test.sh CLI COMPLETION_DIR
set -uo pipefail
cli=$1 dir=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# bash: the completions of a command line, one a line.
bash_complete() {
    bash --norc --noprofile -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        _quorvane_cli
        printf "%s\n" "${COMPREPLY[@]}"' bash "$dir/quorvane-cli.bash" "$cli" "$@"
}
expect_bash() {  # expected line(s), then the words
    local expected=$1; shift
    local got; got=$(bash_complete "$@")
    grep -qxF -- "$expected" <<<"$got" || fail "bash: '$*' does not give '$expected': $(head -c 300 <<<"$got")"
}
expect_bash members me
expect_bash json members --format ''
expect_bash java.util.concurrent.ConcurrentHashMap members java.util.concurrent.Conc
expect_bash java.util.concurrent.ConcurrentLinkedQueue members java.util.concurrent.Conc
expect_bash java.util. members java.ut
expect_bash java. signatures ''
expect_bash charAt doc java.lang.String ch
expect_bash 1 doc java.lang.String indexOf ''
expect_bash --ignore-case find --ig
[ "$(bash_complete members java.util.concurrent.Conc | grep -c -v '^java.util.concurrent.Conc')" = 0 ] ||
    fail "bash: completions of java.util.concurrent.Conc that do not start with it"
[ -z "$(bash_complete find toUnmod)" ] || fail "bash: find's PATTERN is not completed"

# fish: "complete -C" prints "completion<TAB>description".
if command -v fish >/dev/null; then
    fish_complete() {
        PATH="$(dirname "$cli"):$PATH" fish --no-config -c "source '$dir/quorvane-cli.fish'; complete -C '$1'" | cut -f1
    }
    grep -qx members <<<"$(fish_complete 'quorvane-cli me')" || fail "fish: me does not give members"
    grep -qx java.util.concurrent.ConcurrentHashMap <<<"$(fish_complete 'quorvane-cli members java.util.concurrent.Conc')" ||
        fail "fish: no class names"
    grep -qx charAt <<<"$(fish_complete 'quorvane-cli doc java.lang.String ch')" || fail "fish: no member names"
else
    fail "fish is not installed"
fi

# zsh: the function parses.
if command -v zsh >/dev/null; then
    zsh -n "$dir/_quorvane-cli" || fail "zsh: the completion does not parse"
else
    fail "zsh is not installed"
fi

((failures == 0)) && echo "completion: all passed"
exit $((failures > 0))
