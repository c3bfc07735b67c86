# Sourced by the scripts that run the Windows build under Wine (tools/windows-cross.sh,
# bench/windows/run.sh), from the repository's root. Sets `wine` and `wineserver`, and
# start_wine_session starts one Wine session in build-win/'s own prefix, ended when the
# sourcing script exits.

# A Wine prefix of the build's own, made once; no prompts for Mono or Gecko.
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

start_wine_session() {
  # A server an earlier run left behind goes first: waiting for it would never end.
  "$wineserver" -k >/dev/null 2>&1 || true
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: making the Wine prefix $WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w  # the prefix is written when its set-up ends
  fi
  # One Wine server serves the whole run rather than one per program, as in a Windows
  # session. The session's services start here, with no output of ours: started by a
  # test, they would hold CTest's pipes open for good.
  "$wineserver" -p 60 </dev/null >/dev/null 2>&1 || true
  "$wine" wineboot </dev/null >/dev/null 2>&1
  trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
}
