#!/usr/bin/env bash
# Fails when a Windows exe imports a function that is not on the checked-in list of
# what it may import (all of it present on Windows XP SP3), or when its PE header asks
# for a subsystem version above 5.1, which XP would refuse to start.
#   check_imports.sh EXE LIST
#   check_imports.sh --list EXE   prints what EXE imports, in the list's format, for
#                                 judging a new import before it is added by hand
set -euo pipefail

# Each import as "DLL function", from objdump's import tables.
imports_of() {
  i686-w64-mingw32-objdump -p "$1" | awk '
    /^[[:space:]]*DLL Name:/ { dll = $3; next }
    dll != "" && /^[[:space:]]*$/ { dll = ""; next }
    dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll " " $3 }' | sort -u
}

if [ "$1" = --list ]; then
  echo "[$(basename "$2")]"
  imports_of "$2"
  exit 0
fi

exe=$1 list=$2
name=$(basename "$exe")
dump=$(i686-w64-mingw32-objdump -p "$exe")

# The list's lines for this exe: "DLL FUNCTION", after its "[name]" heading.
allowed=$(awk -v want="[$name]" '
  /^[[:space:]]*(#|$)/ { next }
  /^\[/ { section = $1; next }
  section == want { print tolower($1) " " $2 }' "$list")
[ -n "$allowed" ] || { echo "$list has no section [$name]"; exit 1; }

imports=$(imports_of "$exe" | awk '{ print tolower($1) " " $2 }')
[ -n "$imports" ] || { echo "no imports found in $exe"; exit 1; }

status=0
while read -r dll function; do
  if ! grep -qxF "$dll $function" <<<"$allowed"; then
    echo "$name imports $function from $dll, which is not on $list:"
    echo "  judge it against Windows XP SP3 and add it there on purpose"
    status=1
  fi
done <<<"$imports"

major=$(printf '%s\n' "$dump" | awk '/^MajorSubsystemVersion/ { print $2 }')
minor=$(printf '%s\n' "$dump" | awk '/^MinorSubsystemVersion/ { print $2 }')
if [ -z "$major" ] || [ $((major * 100 + minor)) -gt 501 ]; then
  echo "$name asks for subsystem version $major.$minor; Windows XP is 5.1"
  status=1
fi
[ "$status" = 0 ] && echo "$name: $(wc -l <<<"$imports") imports, all on the list; subsystem $major.$minor"
exit $status
