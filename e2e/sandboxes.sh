#!/usr/bin/env bash
# Makes the folder that holds the sandboxes of an end-to-end run (`sandboxes.sh make
# FOLDER`), or removes it with whatever a test that was stopped left in it
# (`sandboxes.sh remove FOLDER`): the small text folders still mounted there, then the
# files, whatever their modes.
set -euo pipefail
step=$1 folder=$2

remove() {
  [ -e "$folder" ] || return 0
  # Innermost mounts first.
  awk -v under="$folder/" 'index($2, under) == 1 { print $2 }' /proc/self/mounts |
    sort -r | while read -r mount; do umount -l "$mount" || true; done
  chmod -R u+rwx "$folder" 2>/dev/null || true
  rm -rf "$folder"
}

case "$step" in
  make) remove && mkdir -p -m 0755 "$folder" ;;
  remove) remove ;;
  *) echo "usage: sandboxes.sh make|remove FOLDER" >&2; exit 2 ;;
esac
