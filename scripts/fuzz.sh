#!/usr/bin/env bash
# Builds the fuzz preset and runs every loader harness (build/fuzz/tests/fuzz/*Fuzz) for a time on
# a seed corpus of the files that loader reads, in parallel over the cores. The seeds are the
# bundled files of each kind and the test fixtures of the same name; the harnesses that run the
# game's own paths (a scene on its loading thread, the menus, the campaign, the editor) write
# theirs themselves (--write-seeds), each behind the byte that picks its file. A dictionary of the
# seeds' element and attribute names and short values goes with every text harness.
#
# The table gives per harness the inputs run and run a second, the coverage where the run ended
# (libFuzzer's cov, the code edges reached, and ft, the features), the corpus size and the faults.
#
# A designed data error ends an input normally; an assertion, a sanitizer report, memory over the
# limit, a hang past the deadline or a crash is a fault: the run fails and leaves the input and the
# log in build/fuzz/fuzz-work/<name>.
#
# Usage: scripts/fuzz.sh [-j jobs] [seconds per harness, default 20] [harness name...]
# (CI: the default; the long run: scripts/fuzz.sh -j "$(nproc)" 600)
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
    jobs="$2"
    shift 2
fi
seconds="${1:-20}"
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

# The harnesses over the harness world: slower inputs (a scene is loaded and played), their own
# seeds, a longer deadline and more memory (the sprite cache holds every scene's pictures).
world_harness() {
    case "$1" in
    SceneFolder | TypeFiles | BossFiles | GuiFiles | FrontEnd | EditorSettings) return 0 ;;
    *) return 1 ;;
    esac
}

# Prints the seed files of one of the other harnesses.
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

# libFuzzer's dictionary format: one quoted entry a line, '"' and '\' escaped.
dictionary_entries() {
    sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/^/"/' -e 's/$/"/'
}

# The element names, attribute names and short attribute values of the seeds.
write_dictionary() {
    local corpus="$1"
    {
        grep -aohE '<[A-Za-z_][A-Za-z0-9_.:-]*' "$corpus"/* | sort -u
        grep -aohE '</[A-Za-z_][A-Za-z0-9_.:-]*>' "$corpus"/* | sort -u
        grep -aohE '[A-Za-z_][A-Za-z0-9_.:-]*="' "$corpus"/* | sort -u
        grep -aohE '="[^"<>]{0,12}"' "$corpus"/* | sort -u
    } | grep -av '[^ -~]' | dictionary_entries
}

# Runs one harness; its line of the table goes to $WORK/<name>/row.
run_harness() {
    local name="$1"
    local program=$ROOT/build/fuzz/tests/fuzz/${name}Fuzz
    local dir=$WORK/$name
    rm -rf "$dir"
    mkdir -p "$dir/corpus"
    local deadline=10 memory=2048
    if world_harness "$name"; then
        deadline=120
        memory=3072
        "$program" --write-seeds="$dir/corpus" >"$dir/seeds.log" 2>&1
    else
        local count=0 seed
        while IFS= read -r seed; do
            [ -f "$seed" ] || continue
            cp "$seed" "$dir/corpus/seed-$count"
            count=$((count + 1))
        done < <(seeds "$name")
    fi
    local dict=()
    if [ "$name" != Dds ] && [ -n "$(ls -A "$dir/corpus")" ]; then
        write_dictionary "$dir/corpus" >"$dir/dictionary"
        [ -s "$dir/dictionary" ] && dict=("-dict=$dir/dictionary")
    fi
    # -close_fd_mask=2 keeps the designed errors' text off the output; the fuzzer's own lines and
    # the sanitizers' reports still come through.
    "$program" -max_total_time="$seconds" -timeout="$deadline" -rss_limit_mb="$memory" -close_fd_mask=2 \
        -print_final_stats=1 "${dict[@]}" -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log.txt" 2>&1
    local status=$?
    local runs time cov ft size faults
    runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$')
    time=$(grep -ao 'stat::average_exec_per_sec: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$')
    # The coverage where the run ended: the last status line's edges (cov) and features (ft).
    cov=$(grep -ao 'cov: [0-9]* ft: [0-9]*' "$dir/log.txt" | tail -1)
    ft=${cov##* }
    cov=${cov#cov: }
    cov=${cov%% *}
    size=$(find "$dir/corpus" -type f | wc -l)
    faults=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    [ $status -ne 0 ] && [ "$faults" -eq 0 ] && faults=1
    printf '| %-16s | %10s | %8s | %7s | %7s | %8s | %6s |\n' "$name" "${runs:-?}" "${time:-?}" "${cov:-?}" "${ft:-?}" \
        "$size" "$faults" >"$dir/row"
    echo "$status" >"$dir/status"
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
# The world harnesses, the slowest, start first.
ordered=()
for name in "${harnesses[@]}"; do world_harness "$name" && ordered+=("$name"); done
for name in "${harnesses[@]}"; do world_harness "$name" || ordered+=("$name"); done
for name in "${ordered[@]}"; do
    if [ ! -x "$ROOT/build/fuzz/tests/fuzz/${name}Fuzz" ]; then
        echo "no harness ${name}Fuzz"
        exit 1
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n
    done
    run_harness "$name" &
done
wait

failed=()
printf '| %-16s | %10s | %8s | %7s | %7s | %8s | %6s |\n' harness runs runs/s cov ft corpus faults
printf '|%s|%s|%s|%s|%s|%s|%s|\n' ------------------ ------------ ---------- --------- --------- ---------- --------
for name in "${harnesses[@]}"; do
    cat "$WORK/$name/row"
    [ "$(cat "$WORK/$name/status")" -ne 0 ] && failed+=("$name")
done
for name in "${failed[@]}"; do
    echo "--- $name found a fault; input and log in $WORK/$name"
    grep -aE 'ERROR|SUMMARY|runtime error|Assertion|deadly|deadline|timeout|#[0-9]+ 0x' "$WORK/$name/log.txt" | head -40
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: faults in ${failed[*]}"
    exit 1
fi
echo "fuzz: no faults"
