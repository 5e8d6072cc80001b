#!/usr/bin/env bash
# Fails when quorvane.exe imports any DLL beyond those every Windows has.
#   check_imports.sh QUORVANE.EXE
set -euo pipefail
exe=$1
allowed="kernel32.dll msvcrt.dll"
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "no imports found in $exe"; exit 1; }
status=0
for dll in $imports; do
  case " $allowed " in
    *" $dll "*) echo "ok: $dll" ;;
    *) echo "not on every Windows: $dll"; status=1 ;;
  esac
done
exit $status
