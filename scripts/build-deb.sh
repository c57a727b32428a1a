#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Builds the Debian packages from the working tree into a folder of their own and has lintian judge them.
# dpkg-buildpackage writes its results beside the source tree, so the tree is copied into that folder first
# (the files git tracks or would track, as they are now); the copy keeps its path from one run to the next, so
# a compiler cache finds its objects again.
#   build-deb.sh <output folder>
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
project=$(sed -n 's/^project(Tintora VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
if [ "$version" != "$project" ]; then
    echo "debian/changelog names version $version, CMakeLists.txt $project: add a changelog entry (dch -v $project)" >&2
    exit 1
fi
source=$out/tintora-$version

rm -rf "$source"
rm -f "$out"/tintora[-_]* "$out"/libtintorawidgets*
mkdir -p "$source"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done |
    tar --null -T - -cf - | tar -xf - -C "$source"

(cd "$source" && dpkg-buildpackage -us -uc)
# Errors and warnings fail; info and pedantic tags are shown.
changes=$out/tintora_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
lintian --fail-on error,warning --display-info --pedantic "$changes"
echo "Debian packages in $out:"
ls "$out"/*.deb
