#!/usr/bin/env bash
# Installs the game's .deb into a fresh Debian 12 root and runs the shipped smoke scenario there,
# from outside any checkout. The root is thrown away afterwards; the downloaded packages are kept
# in CACHE so a second run needs no network.
#   fresh_root.sh DEB CACHE
# Exit status 77 (skipped) when the tools or privileges for a root are missing.
set -euo pipefail
deb="$(realpath "$1")"
cache="$(realpath -m "$2")"

skip() { echo "package.fresh_root skipped: $*"; exit 77; }
command -v mmdebstrap >/dev/null || skip "mmdebstrap is not installed (scripts/setup installs it)"
if [ "$(id -u)" -eq 0 ]; then
  mode=root
elif unshare --user --map-root-user true 2>/dev/null && grep -q "^$(id -un):" /etc/subuid 2>/dev/null; then
  mode=unshare
else
  skip "making a root needs root, or user namespaces with subordinate ids in /etc/subuid"
fi
if ! compgen -G "$cache/*.deb" >/dev/null &&
   ! timeout 15 bash -c '</dev/tcp/deb.debian.org/80' 2>/dev/null; then
  skip "the Debian mirror cannot be reached and no packages are cached"
fi
[ -f "$deb" ] || { echo "package.fresh_root: no package at $deb"; exit 1; }
mkdir -p "$cache"

# The package goes in the way a player installs a downloaded .deb: apt resolves what it needs.
smoke='cd / && ironshift --version && ironshift --headless --scenario /usr/share/ironshift/scenarios/smoke.scenario'
mmdebstrap --quiet --mode="$mode" --variant=apt \
  --skip=download/empty --skip=essential/unlink \
  --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
  --setup-hook="sync-in $cache /var/cache/apt/archives/" \
  --customize-hook="copy-in $deb /tmp" \
  --customize-hook="chroot \"\$1\" apt-get install --yes --quiet --no-install-recommends /tmp/$(basename "$deb")" \
  --customize-hook="sync-out /var/cache/apt/archives $cache" \
  --customize-hook="chroot \"\$1\" sh -c '$smoke'" \
  bookworm /dev/null
