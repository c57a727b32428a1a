#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# clazy (levels 0 and 1) and clang-tidy (the checks of .clang-tidy) over the production code, with the compile
# commands of a built folder (its generated ui_ and moc files included). Any finding fails; `make lint` runs it.
# Usage: scripts/lint.sh BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
cd "$root"
mapfile -t sources < <(git ls-files 'app/*.cpp' 'components/*.cpp' 'packs/*.cpp' 'platform/*.cpp' 'designer/*.cpp')
status=0
# The build takes Qt's headers precompiled by GCC, which clang cannot read: the tools get the compile commands
# without them, so each file is checked with its own includes alone.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed 's| -include [^ ]*/cmake_pch\.hxx||' "$build/compile_commands.json" >"$commands/compile_commands.json"

echo "clazy level0,level1: ${#sources[@]} files"
# Left out: qproperty-without-notify. The widgets' properties are what Designer and the stored forms read and
# write; nothing binds to them, and a change signal for each would be interface no one uses.
# Our headers count, the build folder's generated ones do not.
if ! clazy-standalone -p "$commands" --checks=level0,level1,no-qproperty-without-notify --ignore-dirs="^$build" \
    --header-filter="^$root/" "${sources[@]}" >"$build/clazy.log" 2>&1; then
    status=1
fi
grep -v '^[0-9]* \(warnings\?\|errors\?\) generated\.$' "$build/clazy.log" || true

echo "clang-tidy: ${#sources[@]} files"
if ! clang-tidy -p "$commands" --quiet "${sources[@]}" >"$build/clang-tidy.log" 2>&1; then
    status=1
fi
grep -v '^[0-9]* warnings\? generated\.$' "$build/clang-tidy.log" || true

[ $status -eq 0 ] && echo "lint: clean"
exit $status
