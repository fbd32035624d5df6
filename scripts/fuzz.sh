#!/usr/bin/env bash
# Builds the fuzz preset and runs every loader harness (build/fuzz/tests/fuzz/*Fuzz) for a short
# time on a seed corpus of the files that loader reads in Data/, in the assembled game folder and
# in the test fixtures. A designed data error ends an input normally; an assertion, a sanitizer
# report, a time-out or a crash fails the run and leaves the input in build/fuzz/fuzz-work/<name>.
# Usage: scripts/fuzz.sh [seconds per harness, default 25] [harness name...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-25}"
shift || true
# The art is the same whoever writes it: a plain build's generator does it in seconds.
extra=()
[ -x build/default/assetgen ] && extra+=("-DMOONSHINE_ASSETGEN=$(pwd)/build/default/assetgen")
cmake --preset fuzz "${extra[@]}" >/dev/null || exit 1
cmake --build --preset fuzz --target fuzzers >build/fuzz-build.log 2>&1 || { tail -40 build/fuzz-build.log; exit 1; }

ROOT=$(pwd)
GAME=$ROOT/build/fuzz/game
WORK=$ROOT/build/fuzz/fuzz-work
FIXTURES=$ROOT/tests/fixtures

# Prints the seed files of one harness.
seeds() {
    case "$1" in
    Dds) find "$FIXTURES/dds" "$GAME/Data" -name '*.dds' -size -64k | sort | head -60 ;;
    Font) find "$GAME/Data" "$FIXTURES" -name '*.fnt' ;;
    Xml) find "$ROOT/Data" "$FIXTURES" -name '*.xml' ;;
    SceneXml) find "$ROOT/Data" "$FIXTURES" -name 'scene.xml' ;;
    Config) echo "$ROOT/Config.xml"; find "$FIXTURES/config" -name Config.xml ;;
    AnimationsFps) find "$ROOT/Data" "$FIXTURES" -name animationsFPS.xml ;;
    SoundGroups) find "$ROOT/Data" "$FIXTURES" -name soundgroups.xml ;;
    SplashScreen) find "$ROOT/Data" "$FIXTURES" -name SplashScreen.xml ;;
    CameraSettings) find "$ROOT/Data" "$FIXTURES" -name camerasettings.xml ;;
    esac
}

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for program in build/fuzz/tests/fuzz/*Fuzz; do
        name=$(basename "$program")
        harnesses+=("${name%Fuzz}")
    done
fi

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
failed=()
printf '%-16s %10s %8s %8s\n' harness runs runs/s corpus
for name in "${harnesses[@]}"; do
    program=$ROOT/build/fuzz/tests/fuzz/${name}Fuzz
    [ -x "$program" ] || { echo "no harness $program"; failed+=("$name"); continue; }
    rm -rf "$WORK/$name"
    mkdir -p "$WORK/$name/corpus"
    count=0
    while IFS= read -r seed; do
        [ -f "$seed" ] || continue
        cp "$seed" "$WORK/$name/corpus/seed-$count"
        count=$((count + 1))
    done < <(seeds "$name")
    # -close_fd_mask=2 keeps the designed errors' text off the output; the fuzzer's own lines and
    # the sanitizers' reports still come through.
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
        -print_final_stats=1 -artifact_prefix="$WORK/$name/" "$WORK/$name/corpus" >"$WORK/$name/log.txt" 2>&1
    status=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$WORK/$name/log.txt" | grep -o '[0-9]*$')
    time=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$WORK/$name/log.txt" | grep -o '[0-9]*$')
    size=$(find "$WORK/$name/corpus" -type f | wc -l)
    printf '%-16s %10s %8s %8s\n' "$name" "${runs:-?}" "${time:-?}" "$size"
    if [ $status -ne 0 ]; then
        failed+=("$name")
        echo "--- $name found a fault (exit $status); input and log in $WORK/$name"
        grep -E 'ERROR|SUMMARY|runtime error|Assertion|deadly|timeout|#[0-9]+ 0x' "$WORK/$name/log.txt" | head -40
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: faults in ${failed[*]}"
    exit 1
fi
echo "fuzz: no faults"
