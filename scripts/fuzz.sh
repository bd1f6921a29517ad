#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz) and runs each of them.
#
#   bash scripts/fuzz.sh [SECONDS]   every target for SECONDS (default 60),
#                                    on a working corpus in build/fuzz/work
#   bash scripts/fuzz.sh --smoke     every target for a fixed number of
#                                    runs with a fixed seed: the test
#                                    command's fuzz smoke
#
# QUORVIK_FUZZ_PROCS (1 to 4; default 1, and 4 in the smoke) runs that many
# targets at once;
# QUORVIK_FUZZ_TARGETS (names, space-separated) runs only those.
# A target that finds something leaves its reproducer (crash-*, leak-*,
# timeout-*, oom-*) beside its log and makes the script fail. Shrink it with
#   build/fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=10000 <reproducer>
# and keep the result in fuzz/findings/<target>/: the test command (ctest)
# replays every file kept there, with the seed corpus, through the target
# built natively (fuzz/replay.cmake, tests fuzz_replay_<target>), so that
# the fault stays fixed. The smoke does not run that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

smoke=false
seconds=60
case ${1:-} in
  --smoke) smoke=true ;;
  '') ;;
  *[!0-9]* | 0)
    echo "usage: scripts/fuzz.sh [SECONDS | --smoke]" >&2
    exit 2
    ;;
  *) seconds=$1 ;;
esac
# The smoke runs four targets at once, a longer run one unless told.
if $smoke; then procs=${QUORVIK_FUZZ_PROCS:-4}; else procs=${QUORVIK_FUZZ_PROCS:-1}; fi
((procs >= 1 && procs <= 4)) || { echo "fuzz: QUORVIK_FUZZ_PROCS must be 1 to 4" >&2; exit 2; }
# Every target is a file fuzz/<name>_fuzz.cpp.
all_targets=()
for source in fuzz/*_fuzz.cpp; do
  name=${source#fuzz/}
  all_targets+=("${name%_fuzz.cpp}")
done
targets=(${QUORVIK_FUZZ_TARGETS:-${all_targets[@]}})
# Executions of each target in the smoke, new inputs included.
smoke_runs=${QUORVIK_FUZZ_SMOKE_RUNS:-10000}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 6

if $smoke; then
  out=$root/build/fuzz/smoke
else
  out=$root/build/fuzz/work
fi
mkdir -p "$out"

# Runs one target; its log and reproducers stay in $out/<target>/.
run_target() {
  local name=$1 dir=$out/$1
  local binary=$root/build/fuzz/fuzz/fuzz_$name
  local options=(-dict="$root/fuzz/$name.dict" -max_len=4096 -timeout=20
                 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/")
  if $smoke; then
    # A fresh corpus folder for the new inputs: the same seed on the same
    # seeds takes the same path every time.
    rm -rf "$dir"
    mkdir -p "$dir/new"
    options+=(-seed=1 -runs="$smoke_runs" "$dir/new" "$root/fuzz/corpus/$name")
  else
    mkdir -p "$dir/corpus"
    rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*
    options+=(-max_total_time="$seconds" "$dir/corpus" "$root/fuzz/corpus/$name")
  fi
  local status=0
  "$binary" "${options[@]}" >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

# Executions, speed, coverage and findings of one target, from its log.
summarize() {
  local name=$1 dir=$out/$1
  local runs speed cov ft findings status
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2)
  findings=$(find "$dir" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' \
               -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)
  status=$(cat "$dir/status")
  printf '%-14s %10s runs %7s exec/s  cov %5s  ft %6s  findings %s\n' \
    "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$findings"
  if [[ $status != 0 || $findings != 0 ]]; then
    echo "fuzz: $name found something (exit $status); see $dir/log" >&2
    grep -E -m3 'fuzz check failed|ERROR: |SUMMARY: ' "$dir/log" >&2 || true
    return 1
  fi
}

running=0
for name in "${targets[@]}"; do
  [[ -x $root/build/fuzz/fuzz/fuzz_$name ]] || { echo "fuzz: no target $name" >&2; exit 2; }
  run_target "$name" &
  running=$((running + 1))
  if ((running >= procs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for name in "${targets[@]}"; do
  summarize "$name" || failed=$((failed + 1))
done
if ((failed > 0)); then
  echo "fuzz: $failed of ${#targets[@]} targets found something" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no findings"
