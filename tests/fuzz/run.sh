#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a short fixed time on a
# copy of its seed corpus. Fails on the first crash, leak, timeout or sanitizer report; the
# input that did it is kept under build/fuzz/artifacts/.
#   FUZZ_SECONDS=<n>   time per target (default 20)
#   FUZZ_TARGETS="a b" only these targets
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${FUZZ_SECONDS:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target deskfish_fuzz

bin_dir=build/fuzz/tests/fuzz
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

targets="${FUZZ_TARGETS:-}"
if [ -z "$targets" ]; then
  for bin in "$bin_dir"/fuzz_*; do
    [ -x "$bin" ] && targets="$targets ${bin##*/fuzz_}"
  done
fi

# Inputs a little past the largest real file of each kind, so whole saves get mutated
# (libFuzzer's own default stops at a few kilobytes).
max_len_of() {
  case "$1" in
    run_save|play_save) echo 32768 ;;
    meta) echo 16384 ;;
    data_tables) echo 16384 ;;
    settings) echo 4096 ;;
    *) echo 16384 ;;
  esac
}

failed=""
for target in $targets; do
  bin="$bin_dir/fuzz_$target"
  if [ ! -x "$bin" ]; then
    echo "fuzz: no target $target" >&2
    failed="$failed $target"
    continue
  fi
  corpus="$work/$target"
  mkdir -p "$corpus"
  if [ -d "tests/fuzz/corpus/$target" ]; then
    cp -r "tests/fuzz/corpus/$target/." "$corpus/"
  fi
  max_len="$(max_len_of "$target")"
  echo "fuzz: $target for ${seconds}s, inputs up to $max_len bytes"
  if ! "$bin" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-" "$corpus" >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log" >&2
    echo "fuzz: $target FAILED; reproducer in $artifacts/" >&2
    failed="$failed $target"
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/$target.log" | tail -n 2 || true
  fi
done

if [ -n "$failed" ]; then
  echo "fuzz: failed:$failed" >&2
  exit 1
fi
echo "fuzz: all targets clean"
