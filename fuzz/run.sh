#!/usr/bin/env bash
# Runs fuzz targets, each for the seconds given, as many at once as asked,
# and adds each run's figures to fuzz/runs.log, one line a run: the date,
# the target, the seconds, the inputs run, the coverage (libFuzzer's edges
# and features) and the findings. The README's table of figures is copied
# from that log. Ends with a failure when any target found a fault, after
# every target has run; the input is in <build>/findings/<target>/.
# Usage: fuzz/run.sh <fuzz build folder> <seconds> <jobs> <target>...
set -euo pipefail
build=$1 seconds=$2 jobs=$3; shift 3
source=$(dirname "$(realpath "$0")")
log=$source/runs.log

dictionary_of() {
  case $1 in
    profile_text|variables|frame|check|story_map|explore) echo profile ;;
    jpeg|sound) echo "$1" ;;
  esac
}

run_one() {
  local t=$1 dict status=0
  dict=$(dictionary_of "$t")
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  echo "fuzzing $t for $seconds s"
  "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    ${dict:+-dict="$source/dict/$dict.dict"} -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" "$source/corpus/$t" 2>"$build/$t.log" || status=$?
  local inputs cov ft findings
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$build/$t.log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$build/$t.log" | tail -1 | cut -d' ' -f2)
  findings=$(find "$build/findings/$t" -type f | wc -l)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%F)" "$t" "$seconds" "${inputs:-0}" "${cov:-0}" "${ft:-0}" \
    "$findings" | flock "$log" tee -a "$log"
  if [ "$status" != 0 ]; then
    tail -40 "$build/$t.log"
    echo "fuzzing $t found the fault above"
    return 1
  fi
}
export -f run_one dictionary_of
export build seconds source log

[ -s "$log" ] || printf 'date\ttarget\tseconds\tinputs\tedges\tfeatures\tfindings\n' >"$log"
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
