#!/usr/bin/env bash
# Runs the README's test command as a new user would on a fresh Debian 12 machine: in a
# minimal Debian 12 root made with debootstrap (from this machine's own apt source), on a
# clone of HEAD, as root. Nothing installed here by hand is there, so an install step the
# set-up lacks fails this run, where it would pass on a developer's machine.
# Needs root; takes tens of minutes (the set-up installs everything anew).
#
#     tools/fresh_machine_test.sh [WORK_DIR]     (default: a new folder under /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "fresh_machine_test: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
work=$(realpath -m "${1:-$(mktemp -d /tmp/quorvane-fresh.XXXXXX)}")
root=$work/root
mkdir -p "$work"
tools/install_packages.sh debootstrap git

# The host's first Debian source: the same mirror and suite the host installs from.
sources=/etc/apt/sources.list.d/debian.sources
mirror=$(awk '/^URIs:/ { print $2; exit }' "$sources" 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
[ -n "$mirror" ] || { echo "fresh_machine_test: no Debian source found in the apt configuration" >&2; exit 1; }

mounts=()
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() { mkdir -p "$root$1"; mount --rbind "$1" "$root$1"; mount --make-rslave "$root$1"; mounts+=("$root$1"); }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "fresh_machine_test: making a minimal Debian 12 root in $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
fi
[ -f "$sources" ] && cp "$sources" "$root/etc/apt/sources.list.d/" && rm -f "$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
bind /proc
bind /sys
bind /dev

rm -rf "$root/work/quorvane"
mkdir -p "$root/work"
git clone -q --no-local . "$root/work/quorvane"
echo "fresh_machine_test: running tools/test.sh on $(git rev-parse --short HEAD) in the fresh root"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 /bin/bash -c 'cd /work/quorvane && tools/test.sh'
