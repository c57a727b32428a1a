#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Installs the build into a staging folder and checks what a desktop and a packager find there: every file
# below the prefix, the program, its entry (desktop-file-validate), its description for software centres
# (appstreamcli), its icons and manual page, and the widget library with its SONAME and only our public
# classes and functions exported.
#   check-install.sh <cmake> <build folder>
set -euo pipefail
cmake=$1 build=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/opt/tintora
root=$stage$prefix
app_id=io.github.tintora.Tintora

DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" >/dev/null
outside=$(find "$stage" -mindepth 1 \( -type f -o -type l \) -not -path "$root/*")
[ -z "$outside" ] || { echo "installed outside the prefix $prefix: $outside"; exit 1; }

share=$root/share
entry=$share/applications/$app_id.desktop
test -x "$root/bin/tintora" || { echo "no program at $prefix/bin/tintora"; exit 1; }
test ! -e "$root/bin/tintora-widgets" || { echo "the showcase is installed without a desktop entry"; exit 1; }
desktop-file-validate "$entry"
appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml"

# The entry and its action start the installed program, the action in pick mode, and the entry names the
# installed icon.
for exec_name in $(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry"); do
    test -x "$root/bin/$exec_name" || { echo "Exec=$exec_name is not the installed program"; exit 1; }
done
grep -qx 'Exec=tintora --pick --copy' "$entry" || { echo "the entry has no action that picks a colour"; exit 1; }
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon_name" = "$app_id" ] || { echo "Icon=$icon_name is not named after the application ID"; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$icon_name.png
    found=$(/usr/bin/identify -format '%wx%h' "$icon" 2>/dev/null || echo missing)
    [ "$found" = "${size}x${size}" ] || { echo "icon $icon: expected ${size}x${size}, found $found"; exit 1; }
done

# The manual page renders without a warning and names the program.
page=$share/man/man1/tintora.1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "manual page: $warnings"; exit 1; }
LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | grep -q '^ *tintora - ' || { echo "manual page names no tintora"; exit 1; }

# The widget library: found by its SONAME, and exporting our public classes and functions, nothing else.
library=$(find "$root" -name 'libTintoraWidgets.so.*.*' -type f)
soname=$(readelf -d "$library" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
[ "$soname" = libTintoraWidgets.so.1 ] || { echo "SONAME $soname, expected libTintoraWidgets.so.1"; exit 1; }
test -L "$(dirname "$library")/$soname" || { echo "no link $soname beside $library"; exit 1; }
classes='TAnzeige|THexEdit|TNumericEdit|TPrintableMemo|TCustomEdit|TCustomMemo|TGraphicControl|TCanvas|TPrinter'
classes+='|TPrinterCanvas|TPrinterFont|EPrinter|ComponentRegistration'
functions='toQColor|fromQColor|FontStyles|Printer|RegisterComponent|RegisteredComponents'
functions+='|(Anzeige|Hexedit|Numericedit|Printablememo)::Register'
stray=$(nm -DC --defined-only "$library" | cut -d' ' -f3- |
    sed -E 's/^(typeinfo name for|typeinfo for|vtable for|non-virtual thunk to|virtual thunk to) //' |
    grep -Ev "^(($classes)(::|$)|($functions)\()" | grep -Ev '^(_edata|_end|__bss_start|_init|_fini)$' || true)
[ -z "$stray" ] || { echo "exported beyond the public classes and functions:"; echo "$stray"; exit 1; }
echo "installation checked under $prefix"
