#!/usr/bin/env bash
# Makes the Debian package of a build tree (cpack -G DEB), installs it with dpkg, runs
# quorvane-cli from PATH, and removes the package, checking that nothing of it stays.
# Needs root (CI runs as root); elsewhere, or where a quorvane package is installed
# already, the test is skipped (status 77) rather than touch the system.
#
#     tests/tools/deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f '${Status}' quorvane 2>/dev/null | grep -q 'install ok'; then
  echo "skipped: a quorvane package is installed already"
  exit 77
fi
files=(/usr/bin/quorvane /usr/bin/quorvane-cli /usr/share/man/man1/quorvane-cli.1
       /usr/share/applications/quorvane.desktop /usr/share/icons/hicolor/scalable/apps/quorvane.svg
       /usr/share/bash-completion/completions/quorvane-cli /usr/share/zsh/vendor-completions/_quorvane-cli
       /usr/share/fish/vendor_completions.d/quorvane-cli.fish)
for file in "${files[@]}"; do
  # The package would take such a file over, and its removal delete it.
  [ ! -e "$file" ] || { echo "skipped: $file is there already"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"; dpkg -r quorvane >/dev/null 2>&1 || true' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
deb=$(ls "$work"/quorvane_*.deb)
dpkg -i "$deb" >/dev/null

out=$(cd / && env PATH=/usr/bin:/bin quorvane-cli signatures java.lang.String)
grep -qx 'public int java.lang.String.length()' <<<"$out" || { echo "no String.length() in:"; echo "$out" | head; exit 1; }
for file in "${files[@]}"; do
  [ -e "$file" ] || { echo "not installed: $file"; exit 1; }
done

dpkg -r quorvane >/dev/null
if dpkg-query -W -f '${Status}' quorvane 2>/dev/null | grep -q 'install ok'; then
  echo "still installed after dpkg -r"; exit 1
fi
for file in "${files[@]}"; do
  [ ! -e "$file" ] || { echo "left behind: $file"; exit 1; }
done
echo "installed, ran quorvane-cli from PATH and removed $(basename "$deb")"
