#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Measures Tintora beside a bare Qt program that only opens QColorDialog:  bench/run.sh <build folder>
# (`make bench` builds what it needs and runs this). Both programs run on one Xvfb display with openbox,
# alternately, after a warm-up run of each: startup to the first window mapped and viewable, memory two
# seconds later, CPU time and context switches over the following idle seconds, shared libraries mapped.
# Then `tintora --pick` from start to its loupe on the screen beside a bare window of the same kind, and the
# slider benchmark of the main window (offscreen, and on the same X display).
# BENCH_RUNS sets the number of measured runs of each program (7).
set -euo pipefail

build=$(realpath "${1:?usage: bench/run.sh <build folder>}")
runs=${BENCH_RUNS:-7}
settle_s=2
idle_s=10
tintora=$build/app/tintora
reference=$build/bench/bench_reference
firstmap=$build/bench/bench_firstmap
slider=$build/bench/bench_slider
palette=$build/bench/bench_palette

for file in "$tintora" "$reference" "$firstmap" "$slider" "$palette"; do
    [ -x "$file" ] || { echo "missing: $file (make bench builds it)" >&2; exit 1; }
done
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# shellcheck source=scripts/x-session.sh
source "$(dirname "$0")/../scripts/x-session.sh"

machine() {
    echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)," \
        "$(free -h | awk '/^Mem:/ {print $2}') memory"
    echo "build:   $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt") in $build," \
        "Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)"
    echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the start"
}

start_session() {
    start_display
    # Both programs see the same plain session: this display, no Wayland, no session manager.
    unset WAYLAND_DISPLAY SESSION_MANAGER QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR=$workdir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# CPU clock ticks (user + system), voluntary and involuntary context switches, summed over all threads.
idle_counters() { # pid
    local ticks=0 voluntary=0 involuntary=0 task stat fields
    for task in /proc/"$1"/task/*; do
        stat=$(<"$task/stat") || continue
        read -r -a fields <<<"${stat##*) }"
        ticks=$((ticks + fields[11] + fields[12]))
        while read -r key value; do
            case $key in
                voluntary_ctxt_switches:) voluntary=$((voluntary + value)) ;;
                nonvoluntary_ctxt_switches:) involuntary=$((involuntary + value)) ;;
            esac
        done <"$task/status"
    done
    echo "$ticks $voluntary $involuntary"
}

shared_libraries() { # pid
    awk '$6 ~ /\.so(\.[0-9]+)*$/ {print $6}' /proc/"$1"/maps | sort -u
}

# Starts a program under bench_firstmap and waits for its first window: sets map_line to the helper's report
# and map_helper to the helper's PID.
watch_first_map() { # name program [arguments...]
    local name=$1
    shift
    rm -f "$workdir/map"
    mkfifo "$workdir/map"
    "$firstmap" 20 "$@" >"$workdir/map" 2>>"$workdir/$name.log" &
    map_helper=$!
    exec 3<"$workdir/map"
    if ! read -r -t 25 -u 3 map_line; then
        echo "$name: no window appeared; its output:" >&2
        cat "$workdir/$name.log" >&2
        exit 1
    fi
}

end_watched() { # pid
    kill "$1"
    wait "$map_helper" 2>/dev/null || true
    exec 3<&-
}

# One run: prints "startup_ms startup_cpu_ms rss_kib hwm_kib libraries idle_cpu_ms voluntary involuntary threads".
measure() { # name binary
    local name=$1 binary=$2 line pid startup startup_cpu rss hwm before after
    watch_first_map "$name" "$binary"
    line=$map_line
    pid=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$line")
    startup=$(sed -n 's/.*startup_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    startup_cpu=$(sed -n 's/.*cpu_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    sleep "$settle_s"
    rss=$(awk '/^VmRSS:/ {print $2}' /proc/"$pid"/status)
    hwm=$(awk '/^VmHWM:/ {print $2}' /proc/"$pid"/status)
    shared_libraries "$pid" >"$workdir/$name.libraries"
    read -r -a before <<<"$(idle_counters "$pid")"
    sleep "$idle_s"
    read -r -a after <<<"$(idle_counters "$pid")"
    local threads
    threads=$(find /proc/"$pid"/task -mindepth 1 -maxdepth 1 | wc -l)
    end_watched "$pid"
    local tick_ms=$((1000 / $(getconf CLK_TCK)))
    echo "$startup $startup_cpu $rss $hwm $(wc -l <"$workdir/$name.libraries")" \
        "$(((after[0] - before[0]) * tick_ms)) $((after[1] - before[1])) $((after[2] - before[2])) $threads"
    # The X server and the window manager forget the closed window before the next program starts.
    sleep 0.5
}

# Column $2 of file $1: median, minimum and maximum.
stats() { # file column
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR]}'
}

machine
start_session
echo "display: Xvfb $DISPLAY 1280x1024x24 with openbox; $runs runs of each program after a warm-up run of each"
echo

echo "warm-up ..."
measure reference "$reference" >/dev/null
measure tintora "$tintora" >/dev/null
: >"$workdir/reference.runs"
: >"$workdir/tintora.runs"
for ((run = 1; run <= runs; run++)); do
    # Alternating, and each program first in every other round, so that drift hits both alike.
    if ((run % 2)); then order=(reference tintora); else order=(tintora reference); fi
    for name in "${order[@]}"; do
        if [ "$name" = reference ]; then binary=$reference; else binary=$tintora; fi
        measure "$name" "$binary" | tee -a "$workdir/$name.runs" | sed "s/^/run $run $name: /"
    done
done
echo "(columns: startup ms, CPU ms used by then, VmRSS KiB, VmHWM KiB, libraries, idle CPU ms, voluntary and" \
    "involuntary context switches while idle, threads)"
echo

report() { # label column unit scale goal-kind goal-value
    local label=$1 column=$2 unit=$3 scale=$4 kind=$5 goal=$6
    read -r rm rmin rmax <<<"$(stats "$workdir/reference.runs" "$column")"
    read -r tm tmin tmax <<<"$(stats "$workdir/tintora.runs" "$column")"
    awk -v label="$label" -v unit="$unit" -v s="$scale" -v kind="$kind" -v goal="$goal" \
        -v rm="$rm" -v rmin="$rmin" -v rmax="$rmax" -v tm="$tm" -v tmin="$tmin" -v tmax="$tmax" 'BEGIN {
        ratio = (rm > 0) ? sprintf("%.2f", tm / rm) : "-"
        if (kind == "ratio") { met = (rm > 0 && tm / rm <= goal); text = "<= " goal " x reference" }
        else if (kind == "plus") { met = (tm <= rm + goal); text = "<= reference + " goal }
        else if (kind == "zero") { met = (tmax == 0); text = "0 in every run" }
        else { met = 1; text = "" }
        printf "%-34s %9.1f [%7.1f-%7.1f] %9.1f [%7.1f-%7.1f] %6s  %-22s %s\n", label " (" unit ")",
            rm / s, rmin / s, rmax / s, tm / s, tmin / s, tmax / s, ratio, text,
            (text == "") ? "" : (met ? "met" : "MISSED")
    }'
}

printf "%-34s %29s %29s %6s  %s\n" "median [min-max]" "reference (QColorDialog)" "Tintora" "ratio" "goal"
report "startup to window mapped" 1 ms 1 ratio 1.2
report "CPU time until mapped" 2 ms 1 none 0
report "VmRSS after ${settle_s} s" 3 MiB 1024 none 0
report "VmHWM after ${settle_s} s" 4 MiB 1024 ratio 1.15
report "shared libraries mapped" 5 count 1 plus 6
report "idle CPU over ${idle_s} s" 6 ms 1 zero 0
report "idle voluntary switches" 7 count 1 zero 0
report "idle involuntary switches" 8 count 1 none 0
report "threads" 9 count 1 none 0
# The peers were timed when the goal was set: 84-113 ms while this reference took 48 ms, so as a ratio to the
# reference the fastest of them (gcolor3, gpick, the KDE colour chooser) sits at 84 / 48 = 1.75.
read -r reference_startup _ <<<"$(stats "$workdir/reference.runs" 1)"
read -r tintora_startup _ <<<"$(stats "$workdir/tintora.runs" 1)"
awk -v r="$reference_startup" -v t="$tintora_startup" 'BEGIN {
    printf "%-34s %.2f x reference, the fastest peer 1.75 x (84 ms when the reference took 48 ms): %s\n",
        "startup against the peers", t / r, (t / r < 84 / 48) ? "met" : "MISSED" }'
echo
only_tintora=$(comm -13 "$workdir/reference.libraries" "$workdir/tintora.libraries" | xargs -r -n1 basename)
only_reference=$(comm -23 "$workdir/reference.libraries" "$workdir/tintora.libraries" | xargs -r -n1 basename)
echo "libraries only Tintora maps: ${only_tintora:-none}; only the reference: ${only_reference:-none}" | tr '\n' ' '
echo
echo

# The pick mode a desktop shortcut runs: from start to the loupe on the screen, beside a bare window of the
# same kind; startup only, alternately as above. Prints "startup_ms startup_cpu_ms" of one run.
first_map_ms() { # name program [arguments...]
    watch_first_map "$@"
    end_watched "$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$map_line")"
    sed -n 's/.*startup_ms=\([0-9.]*\).*cpu_ms=\([0-9.]*\).*/\1 \2/p' <<<"$map_line"
    sleep 0.5
}
first_map_ms bare "$reference" --bare >/dev/null
first_map_ms pick "$tintora" --pick >/dev/null
: >"$workdir/bare.runs"
: >"$workdir/pick.runs"
for ((run = 1; run <= runs; run++)); do
    if ((run % 2)); then
        first_map_ms bare "$reference" --bare >>"$workdir/bare.runs"
        first_map_ms pick "$tintora" --pick >>"$workdir/pick.runs"
    else
        first_map_ms pick "$tintora" --pick >>"$workdir/pick.runs"
        first_map_ms bare "$reference" --bare >>"$workdir/bare.runs"
    fi
done
for column in 1 2; do
    read -r bare_median bare_min bare_max <<<"$(stats "$workdir/bare.runs" "$column")"
    read -r pick_median pick_min pick_max <<<"$(stats "$workdir/pick.runs" "$column")"
    awk -v c="$column" -v b="$bare_median" -v bmin="$bare_min" -v bmax="$bare_max" -v p="$pick_median" \
        -v pmin="$pick_min" -v pmax="$pick_max" 'BEGIN {
        printf "%-34s %9.1f [%7.1f-%7.1f] %9.1f [%7.1f-%7.1f] %6.2f  %-22s %s\n",
            (c == 1) ? "tintora --pick to loupe mapped (ms)" : "CPU time until mapped (ms)", b, bmin, bmax, p,
            pmin, pmax, p / b, "<= 1.1 x bare window", (p / b <= 1.1) ? "met" : "MISSED" }'
done
echo "(the reference column: bench_reference --bare, a bare window of the loupe's kind and size)"
echo

# Qt Test prints a benchmark's result on the line after its name; the sweep and idle figures are "bench:" lines
# of key=value pairs, from which the goals are judged.
slider_figures() { # log
    awk 'function verdict(ok) { return ok ? "met" : "MISSED" }
         /^RESULT : / {sub(/^RESULT : BenchSlider::/, ""); name = $0; next}
         name != "" {printf "  %-32s %s\n", name, $0; name = ""}
         /bench: / {
             sub(/.*bench: /, ""); print "  " $0
             for (i = 2; i <= NF; i++) if (split($i, kv, "=") == 2) value[$1 "." kv[1]] = kv[2]
         }
         END {
             if ("sweep.worst_ms" in value)
                 printf "  goal: worst change (median of its sweeps) < 2 ms: %s; no FormPaint and no main-window " \
                     "painting beyond the children in the sweeps: %s\n", verdict(value["sweep.worst_ms"] < 2),
                     verdict(value["sweep.formpaint"] == 0 && value["sweep.mainpaint_beyond_children_px"] == 0)
             if ("idle.events" in value)
                 printf "  goal: nothing delivered while idle (no paint, FormPaint, timer or other event): %s\n",
                     verdict(value["idle.events"] == 0 && value["idle.formpaint"] == 0)
         }' "$1"
}
status=0
echo "Slider cost and paint guard of the main window, offscreen (Qt Test; -median 5):"
QT_QPA_PLATFORM=offscreen "$slider" -median 5 >"$workdir/slider-offscreen.log" 2>&1 || status=$?
slider_figures "$workdir/slider-offscreen.log"
echo "The same sweep and idle on the X display (xcb, openbox):"
QT_QPA_PLATFORM=xcb "$slider" sweep idle >"$workdir/slider-xcb.log" 2>&1 || status=$?
slider_figures "$workdir/slider-xcb.log"
if [ "$status" -ne 0 ]; then
    echo "the slider benchmark failed:" >&2
    cat "$workdir"/slider-*.log >&2
fi
echo "The palette window, offscreen: opened with 100 history entries and 1,000 colours; 10,000 imported:"
QT_QPA_PLATFORM=offscreen "$palette" >"$workdir/palette.log" 2>&1 || status=$?
sed -n 's/^bench: /  /p' "$workdir/palette.log"
echo
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the end"
exit "$status"
