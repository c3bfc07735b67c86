#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet, as root or
# through sudo. Prints what it installs; does nothing when all are there.
#
#     tools/install_packages.sh PACKAGE...
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
echo "install_packages: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install_packages: these Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
# sudo resets the environment: the variable goes in through env, behind it.
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
