#!/usr/bin/env bash
# The include check on small source trees: a clean tree passes, and each kind of fault (an
# undeclared include, a declared library nothing includes, a cycle, a missing excluded folder)
# fails with a line naming it.
set -uo pipefail
check="$1/scripts/check-includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of three folder libraries: low <- mid <- top, each file including the folder below.
make_tree() {
  local src="$1"
  mkdir -p "$src/low" "$src/mid" "$src/top/inner"
  echo 'quorvel_folder_library(low)' >"$src/low/CMakeLists.txt"
  echo 'quorvel_folder_library(mid DEPS low)' >"$src/mid/CMakeLists.txt"
  printf 'quorvel_folder_library(top DEPS mid\n  PRIVATE_DEPS low EXCLUDE_DIRS inner)\n' >"$src/top/CMakeLists.txt"
  echo 'quorvel_folder_library(inner DEPS low)' >"$src/top/inner/CMakeLists.txt"
  printf '#pragma once\n#include <vector>\n' >"$src/low/Low.h"
  printf '#pragma once\n#include "low/Low.h"\n' >"$src/mid/Mid.h"
  printf '#pragma once\n#include "mid/Mid.h"\n' >"$src/top/Top.h"
  printf '#include "top/Top.h"\n#include "low/Low.h"\n#include "Local.h"\n' >"$src/top/Top.cpp"
  printf '#include "low/Low.h"\n' >"$src/top/inner/Inner.cpp"
}

# expect <label> <exit code> <text the output must hold> <edit of the tree...>
expect() {
  local label="$1" code="$2" text="$3"
  shift 3
  local src="$work/$label/src"
  make_tree "$src"
  (cd "$src" && eval "$*")
  local output status
  output="$(bash "$check" "$src" 2>&1)"
  status=$?
  if [ "$status" -ne "$code" ] || [[ "$output" != *"$text"* ]]; then
    echo "FAIL $label: exit $status, expected $code with \"$text\"; output:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $label"
  fi
}

expect clean 0 "4 folder libraries, every include declared" true
expect undeclared 1 'src/top/Top.h includes "low/Low.h", but top does not declare low' \
  "printf '#pragma once\n#include \"low/Low.h\"\n' >top/Top.h; echo 'quorvel_folder_library(top DEPS mid EXCLUDE_DIRS inner)' >top/CMakeLists.txt"
expect nested 1 'src/top/inner/Inner.cpp includes "mid/Mid.h", but inner does not declare mid' \
  "echo '#include \"mid/Mid.h\"' >>top/inner/Inner.cpp"
expect unused 1 "mid declares low, but no file of src/mid includes one of its headers" \
  "printf '#pragma once\n' >mid/Mid.h"
expect cycle 1 "the declared libraries form a cycle" \
  "echo 'quorvel_folder_library(low DEPS top)' >low/CMakeLists.txt; echo '#include \"top/Top.h\"' >>low/Low.h"
expect excluded 1 "top excludes src/top/gone, which does not exist" \
  "echo 'quorvel_folder_library(top DEPS mid PRIVATE_DEPS low EXCLUDE_DIRS inner gone)' >top/CMakeLists.txt"

[ "$failures" -eq 0 ]
