#!/usr/bin/env bash
# Holds every #include "folder/file" of the program's sources (src/) to the order of
# layers in src/layers.txt: a file includes headers of its own layer and of the layers
# below it only, and only a unit test (*_test.cc) includes testing/. Names each include
# against the order with its file, its line and the two layers, and fails.
#   bash scripts/check_includes.sh [ROOT]     ROOT: the repository (default: this one)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
[ -f src/layers.txt ] || { echo "no src/layers.txt in $root" >&2; exit 2; }

# One awk over every file, so that its status is the check's.
mapfile -d '' files < <(find src -type f \( -name '*.cc' -o -name '*.h' -o -name '*.c' \) -print0 |
  sort -z)
awk '
    BEGIN {
      rank_count = 0
      while ((getline line < "src/layers.txt") > 0) {
        sub(/#.*/, "", line)
        gsub(/[ \t\r]/, "", line)
        if (line != "") rank[line] = ++rank_count
      }
      # Headers from outside the program that its tests include.
      outside["gtest"] = 1
      outside["gmock"] = 1
      bad = 0
    }
    FNR == 1 {
      split(FILENAME, parts, "/")
      layer = parts[2]
      is_test = FILENAME ~ /_test\.cc$/
      if (!(layer in rank)) {
        printf "%s: the folder src/%s is no layer of src/layers.txt\n", FILENAME, layer
        bad = 1
      }
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      header = $0
      sub(/^[^"]*"/, "", header)
      sub(/".*$/, "", header)
      if (index(header, "/") == 0) next
      folder = substr(header, 1, index(header, "/") - 1)
      if (folder in outside) next
      if (folder == "testing") {
        if (!is_test) {
          printf "%s:%d: %s includes testing (%s), which only unit tests include\n",
                 FILENAME, FNR, layer, header
          bad = 1
        }
        next
      }
      if (!(folder in rank)) {
        printf "%s:%d: %s includes %s, which is no layer of src/layers.txt\n",
               FILENAME, FNR, layer, header
        bad = 1
        next
      }
      if ((layer in rank) && rank[folder] > rank[layer]) {
        printf "%s:%d: %s includes %s (%s), a layer above it\n",
               FILENAME, FNR, layer, folder, header
        bad = 1
      }
    }
    END { exit bad }
  ' "${files[@]}"
