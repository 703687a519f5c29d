#!/usr/bin/env bash
# Keeps the library graph equal to the include graph of the source folders. Every folder under
# src/ with a quorvel_folder_library call is one library; this fails when
#   - a file of a folder includes a header of another folder whose library it does not declare
#     (DEPS or PRIVATE_DEPS),
#   - a folder declares one of our libraries without including any of its headers, or
#   - the declared libraries form a cycle.
# Usage: scripts/check-includes.sh [source root, default: the repository's src/]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
src="${1:-$root/src}"

declare -A folder_of target_of deps_of excluded_of
folders=()

# The folder libraries and what each declares (calls may span several lines).
while IFS= read -r cmake; do
  call="$(tr '\n' ' ' <"$cmake" | grep -o 'quorvel_folder_library([^)]*)' || true)"
  [ -n "$call" ] || continue
  read -r -a words <<<"$(sed 's/^quorvel_folder_library(//; s/)$//' <<<"$call")"
  folder="$(dirname "${cmake#"$src"/}")"
  target="${words[0]}"
  folders+=("$folder")
  folder_of[$target]="$folder"
  target_of[$folder]="$target"
  deps=" " excluded=" " section=""
  for word in "${words[@]:1}"; do
    case "$word" in
      DEPS | PRIVATE_DEPS | EXCLUDE_DIRS) section="$word" ;;
      *) if [ "$section" = EXCLUDE_DIRS ]; then excluded+="$word "; else deps+="$word "; fi ;;
    esac
  done
  deps_of[$folder]="$deps"
  excluded_of[$folder]="$excluded"
done < <(find "$src" -name CMakeLists.txt | sort)

# The library folder that owns a path below src/: the longest library folder it lies in.
owner() {
  local path="$1" best="" folder
  for folder in "${folders[@]}"; do
    if [[ "$path" == "$folder"/* && ${#folder} -gt ${#best} ]]; then best="$folder"; fi
  done
  printf '%s' "$best"
}

failures=0
fail() {
  echo "check-includes: $*" >&2
  failures=$((failures + 1))
}

for folder in "${folders[@]}"; do
  target="${target_of[$folder]}"
  used=" "
  while IFS= read -r file; do
    relative="${file#"$src"/}"
    # Files of a nested library folder belong to that library.
    [ "$(owner "$relative")" = "$folder" ] || continue
    while IFS= read -r header; do
      [ -f "$src/$header" ] || continue  # a system header or one beside the file
      other="$(owner "$header")"
      [ -n "$other" ] && [ "$other" != "$folder" ] || continue
      other_target="${target_of[$other]}"
      used+="$other_target "
      if [[ "${deps_of[$folder]}" != *" $other_target "* ]]; then
        fail "src/$relative includes \"$header\", but $target does not declare $other_target"
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$src/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
  for dep in ${deps_of[$folder]}; do
    [ -n "${folder_of[$dep]:-}" ] || continue  # a third-party library
    if [[ "$used" != *" $dep "* ]]; then
      fail "$target declares $dep, but no file of src/$folder includes one of its headers"
    fi
  done
  for excluded in ${excluded_of[$folder]}; do
    [ -d "$src/$folder/$excluded" ] || fail "$target excludes src/$folder/$excluded, which does not exist"
  done
done

# Cycles among the declared libraries: depth-first search, colouring each library on the way.
declare -A colour
visit() {
  local target="$1" dep
  colour[$target]=grey
  for dep in ${deps_of[${folder_of[$target]}]}; do
    [ -n "${folder_of[$dep]:-}" ] || continue
    case "${colour[$dep]:-white}" in
      grey) fail "the declared libraries form a cycle through $target -> $dep" ;;
      white) visit "$dep" ;;
    esac
  done
  colour[$target]=black
}
for target in "${!folder_of[@]}"; do
  [ "${colour[$target]:-white}" = white ] && visit "$target"
done

if [ "$failures" -gt 0 ]; then
  echo "check-includes: $failures problem(s); the library graph must follow the #include lines" >&2
  exit 1
fi
echo "check-includes: ${#folders[@]} folder libraries, every include declared"
