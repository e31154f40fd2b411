#!/usr/bin/env bash
# Fails, naming the lines, when a C++ file of the repository differs from what
# clang-format makes of it with the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check-format: not a git checkout, so there is no list of the project's files" >&2
    exit 1
fi
files=()
while IFS= read -r -d '' file; do
    # A file deleted but not yet committed is still listed.
    [[ -f $file ]] && files+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
((${#files[@]})) || exit 0
clang-format --style=file --dry-run --Werror "${files[@]}"
