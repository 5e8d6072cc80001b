#!/usr/bin/env bash
# Unpacks the release archives the way a sysop does and runs quorvane from them.
#   release_test.sh QUORVANE-WIN32.ZIP QUORVANE-LINUX.TAR.GZ MAKE_USERS USERS.CSV README.MD
# The Windows run goes under Wine with the default config.cfg, whose path,
# C:\mystic\, is the Wine prefix's drive_c/mystic.
set -euo pipefail
zip=$(realpath "$1") tarball=$(realpath "$2") make_users=$(realpath "$3") users_csv=$(realpath "$4")
readme=$(realpath "$5")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'echo "FAIL: release_test.sh stopped at line $LINENO"' ERR

# The documents: DOS text for the zip, Unix text for the tarball.
check_text() {  # FILE EOL MAX_COLUMNS MAX_LINES
  local file=$1 eol=$2 columns=$3 lines=$4
  if LC_ALL=C grep -q '[^ -~'$'\r'']' "$file"; then fail "$file: not plain ASCII text"; fi
  if [ "$eol" = crlf ]; then
    [ -z "$(LC_ALL=C grep -c $'[^\r]$' "$file" | grep -v '^0$')" ] || fail "$file: a line without CR LF"
    [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$file: last line without CR LF"
  else
    ! LC_ALL=C grep -q $'\r' "$file" || fail "$file: holds CR"
    [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 0a ] || fail "$file: last line without LF"
  fi
  local longest count
  longest=$(tr -d '\r' < "$file" | awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }')
  count=$(wc -l < "$file")
  [ "$longest" -le "$columns" ] || fail "$file: a line of $longest columns (at most $columns)"
  [ "$count" -le "$lines" ] || fail "$file: $count lines (at most $lines)"
}

# The manual of each archive, made for its platform from one source: no marker line or
# name of the source is left, the contents list the sections as they stand, every
# section a reference names is there, and it holds its platform's words and none of
# the other's.
check_manual() {  # FILE MUST_HOLD... -- MUST_NOT_HOLD...
  local file=$1 word
  shift
  local text
  text=$(tr -d '\r' < "$file")
  ! grep -q '^@@ ' <<< "$text" || fail "$file: holds a marker line of its source"
  ! grep -qE '@[A-Z_]+@' <<< "$text" || fail "$file: holds a name of its source, such as @QUORVANE_VERSION@"
  local contents headings
  contents=$(sed -n '/^ Contents$/,/^-----/p' <<< "$text" | grep -E '^ +[0-9]+\. ' |
             sed -E 's/^ +//' | tr '[:lower:]' '[:upper:]')
  headings=$(grep -A1 -x -- '-\{79\}' <<< "$text" | grep -E '^ [0-9]+\. ' | sed 's/^ //' |
             tr '[:lower:]' '[:upper:]')
  [ -n "$contents" ] && [ "$contents" = "$headings" ] ||
    fail "$file: the contents are not the headings:" \
      "$(diff <(echo "$contents") <(echo "$headings") | grep '^[<>]' | tr '\n' ' ')"
  local last
  last=$(tail -n 1 <<< "$headings" | sed -E 's/\..*//')
  for number in $(grep -oE 'sections? [0-9]+' <<< "$text" | grep -oE '[0-9]+$' | sort -un); do
    [ "$number" -le "$last" ] || fail "$file: names section $number, of $last"
  done
  local holds=1
  for word in "$@"; do
    if [ "$word" = -- ]; then holds=0; continue; fi
    if [ "$holds" = 1 ]; then
      grep -qF -- "$word" <<< "$text" || fail "$file: lacks '$word'"
    else
      ! grep -qiF -- "$word" <<< "$text" || fail "$file: holds '$word'"
    fi
  done
}

# --- The Windows archive ---------------------------------------------------
mkdir -p "$work/win32"
(cd "$work/win32" && unzip -q "$zip")
expected="FILE_ID.DIZ LICENSE.TXT README.TXT quorvane-check.exe quorvane.exe sample.cfg topall.ans topall.asc toplast.ans toplast.asc topmonth.ans topmonth.asc toppc.ans toppc.asc topud.ans topud.asc"
got=$(cd "$work/win32" && ls | sort | tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$expected" ] || fail "zip holds '$got', not '$expected'"
check_text "$work/win32/README.TXT" crlf 79 100000
check_manual "$work/win32/README.TXT" 'IF ERRORLEVEL 50 GOTO QUORVANE' 'CD /D C:\MYSTIC\QUORVANE' \
  'QUORVANE.EXE < NUL >>' 'QUORVANE-CHECK --show TOPUD.ANS > LOOK.ANS' 'COPY SAMPLE.CFG CONFIG.CFG' \
  -- apt-get crontab /dev/null
! grep -qi linux "$work/win32/FILE_ID.DIZ" || fail "the zip's FILE_ID.DIZ is the Linux one"
check_text "$work/win32/FILE_ID.DIZ" crlf 45 10
check_text "$work/win32/LICENSE.TXT" crlf 79 100000
check_text "$work/win32/sample.cfg" crlf 79 100
# Lean downloads: the exes carry no debugging sections, and stay small.
for exe in quorvane.exe quorvane-check.exe; do
  ! i686-w64-mingw32-objdump -h "$work/win32/$exe" | grep -q ' \.debug' || fail "$exe has debugging sections"
done
# The budgets stand some 6% above the sizes of 1.02 (README.md's table).
[ "$(stat -c %s "$work/win32/quorvane.exe")" -le $((512 * 1024)) ] || fail "quorvane.exe is larger than 512 KB"
[ "$(stat -c %s "$work/win32/quorvane-check.exe")" -le $((640 * 1024)) ] ||
  fail "quorvane-check.exe is larger than 640 KB"
[ "$(stat -c %s "$zip")" -le $((560 * 1024)) ] || fail "the zip is larger than 560 KB"
for exe in quorvane.exe quorvane-check.exe; do
  bash "$(dirname "$0")/check_imports.sh" "$work/win32/$exe" "$(dirname "$0")/xp_imports.txt" >/dev/null ||
    fail "$exe imports what Windows XP SP3 lacks, or asks for a later Windows"
done

board="$WINEPREFIX/drive_c/mystic"
rm -rf "$board"
mkdir -p "$board/data" "$board/text"
"$make_users" "$users_csv" "$board/data/users.dat"
cp "$board/data/users.dat" "$work/users.before"
status=0
out=$(cd "$work/win32" && wine quorvane.exe < /dev/null 2>/dev/null) || status=$?
[ "$status" = 0 ] || fail "quorvane.exe ended with status $status: $out"
case "$out" in *"Config file is missing: Recreating.."*"Program Completed!"*) ;; *) fail "console: $out" ;; esac
[ "$(wc -c < "$work/win32/config.cfg")" = 654 ] || fail "config.cfg is not the 654-byte default"
for screen in topstat1.ans topstat2.ans topstat1.asc topstat2.asc; do
  [ -s "$board/text/$screen" ] || { fail "$screen was not written"; continue; }
  ! grep -q '\$[UDCP][NFKAO][1-5]' "$board/text/$screen" || fail "$screen holds a token left unreplaced"
done
# With the settings of sample.cfg the samples keep their shape: the demo board's names
# and numbers fit their fields, so every line of a screen is as long as its template's.
# The board at a glance, the bulletin that sample.cfg adds, is all tokens, none left.
same_shape() {  # FOLDER BOARD
  local template screen
  for pair in topud.ans:topstat1.ans toppc.ans:topstat2.ans topud.asc:topstat1.asc toppc.asc:topstat2.asc \
              topall.ans:topall.ans topall.asc:topall.asc; do
    template=${pair%%:*} screen=${pair#*:}
    cmp -s <(LC_ALL=C awk '{ print length($0) }' "$1/$template") \
           <(LC_ALL=C awk '{ print length($0) }' "$2/text/$screen") ||
      fail "$screen does not keep the lines of $template"
  done
  for screen in topall.ans topall.asc; do
    ! grep -qE '\$([UDCP][NFKAO][0-9T]|USR|DAT)' "$2/text/$screen" || fail "$screen holds a token left unreplaced"
  done
  ! LC_ALL=C grep -q $'[^ -~\r]' "$2/text/topall.asc" || fail "topall.asc is not plain ASCII"
  grep -q 'Hex Editor' "$2/text/topall.ans" || fail "topall.ans lacks the top uploader"
}
# The ASCII twins are plain ASCII with CR LF line ends, for callers without ANSI.
for screen in topstat1.asc topstat2.asc; do
  ! LC_ALL=C grep -q $'[^ -~\r]' "$board/text/$screen" || fail "$screen is not plain ASCII"
done
grep -q 'Hex Editor' "$board/text/topstat1.ans" || fail "topstat1.ans lacks the top uploader"
grep -q 'Hex Editor' "$board/text/topstat1.asc" || fail "topstat1.asc lacks the top uploader"
# The checker agrees that the sample templates lose no token at the default sizes.
status=0
(cd "$work/win32" && wine quorvane-check.exe < /dev/null > check.out 2>&1) || status=$?
[ "$status" = 0 ] || fail "quorvane-check.exe on the samples: status $status: $(cat "$work/win32/check.out")"
cp "$work/win32/sample.cfg" "$work/win32/config.cfg"
status=0
out=$(cd "$work/win32" && wine quorvane.exe < /dev/null 2>/dev/null) || status=$?
[ "$status" = 0 ] || fail "quorvane.exe with sample.cfg ended with status $status: $out"
same_shape "$work/win32" "$board"
status=0
(cd "$work/win32" && wine quorvane-check.exe < /dev/null > check.out 2>&1) || status=$?
[ "$status" = 0 ] || fail "quorvane-check.exe with sample.cfg: status $status: $(cat "$work/win32/check.out")"
! grep -q 'note:\|config.cfg line' "$work/win32/check.out" ||
  fail "quorvane-check.exe finds fault with sample.cfg or the fields: $(cat "$work/win32/check.out")"
cmp -s "$board/data/users.dat" "$work/users.before" || fail "users.dat changed"
rm -rf "$board"

# --- The Linux archive -----------------------------------------------------
mkdir -p "$work/linux"
tar -xzf "$tarball" -C "$work/linux"
folder=$(ls "$work/linux")
cd "$work/linux/$folder"
expected="FILE_ID.DIZ LICENSE.TXT README.TXT quorvane quorvane-check sample.cfg topall.ans topall.asc toplast.ans toplast.asc topmonth.ans topmonth.asc toppc.ans toppc.asc topud.ans topud.asc"
got=$(ls | sort | tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$expected" ] || fail "tarball holds '$got', not '$expected'"
for program in quorvane quorvane-check; do
  ! objdump -h "$program" | grep -q ' \.debug' || fail "linux: $program has debugging sections"
done
check_text README.TXT lf 79 100000
# Linux tells capitals from small letters: the Linux manual names every file as the
# Linux build has it, and no program with .exe.
check_manual README.TXT 'crontab -e' 'cd $Q && (./quorvane' 'on Debian: apt-get install' \
  "tar -xzf $folder.tar.gz" 'cp sample.cfg config.cfg' -- 'C:\' .exe ERRORLEVEL MKLINK
! LC_ALL=C grep -qE '[A-Z0-9_-]+\.(ANS|ASC|CFG|DAT|BAD|PNG)' README.TXT ||
  fail "linux: README.TXT names a file in capitals: $(LC_ALL=C grep -oE '[A-Z0-9_-]+\.(ANS|ASC|CFG|DAT|BAD|PNG)' README.TXT | head -n 1)"
! grep -q 'Win32' FILE_ID.DIZ || fail "the tarball's FILE_ID.DIZ is the Windows one"
check_text FILE_ID.DIZ lf 45 10
# config.cfg has CR LF line ends on Linux too, and sample.cfg is copied to it.
check_text sample.cfg crlf 79 100
printf 'Set PATH "board/"\r\n' > config.cfg
mkdir -p board/data board/text
"$make_users" "$users_csv" board/data/users.dat
status=0
out=$(./quorvane < /dev/null) || status=$?
[ "$status" = 0 ] || fail "quorvane ended with status $status: $out"
# No chunk sizes in config.cfg: each template is one chunk, and every token is whole.
for screen in topstat1.ans topstat2.ans topstat1.asc topstat2.asc; do
  [ -s "board/text/$screen" ] || fail "linux: $screen was not written"
done
# The lines of sample.cfg that a sysop copies into a config.cfg of his own.
grep -E '^Set (FIELDS|VACANT|ALLTIME|SIZES|NUMBERS) ' sample.cfg >> config.cfg
status=0
out=$(./quorvane < /dev/null) || status=$?
[ "$status" = 0 ] || fail "quorvane with the lines of sample.cfg ended with status $status: $out"
same_shape . board

# README.md's size table is the one these archives measure: each row within 5% of the
# file it names (KB of 1,024 bytes).
size_row() {  # NAME FILE
  local kb actual table diff
  kb=$(grep -F "| $1 |" "$readme" | sed -nE 's/.*\| *([0-9]+) KB *\|$/\1/p')
  [ -n "$kb" ] || { fail "README.md's size table has no row for $1"; return; }
  actual=$(stat -c %s "$2")
  table=$((kb * 1024))
  diff=$((table > actual ? table - actual : actual - table))
  [ $((diff * 100)) -le $((actual * 5)) ] ||
    fail "README.md gives $1 as $kb KB; it is $actual bytes ($(((actual + 512) / 1024)) KB)"
}
size_row quorvane.exe "$work/win32/quorvane.exe"
size_row quorvane-check.exe "$work/win32/quorvane-check.exe"
size_row "$(basename "$zip")" "$zip"
size_row "quorvane (Linux)" "$work/linux/$folder/quorvane"
size_row "quorvane-check (Linux)" "$work/linux/$folder/quorvane-check"
size_row "$(basename "$tarball")" "$tarball"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "release archives: all checks passed"
