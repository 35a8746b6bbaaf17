#!/usr/bin/env bash
# Builds every libFuzzer program with clang (build-fuzz) and runs each from a copy of its seed
# corpus, all at once, for a bounded time. A crash, a hang, a sanitizer report or a leak fails
# the run; the fuzzer's report and the input that did it (also as hex) are printed.
#
#   scripts/fuzz.sh            60 seconds per program
#   KV_FUZZ_SECONDS=10 scripts/fuzz.sh
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${KV_FUZZ_SECONDS:-60}
build=${KV_FUZZ_BUILD:-build-fuzz}

# program and seed corpus
fuzzers=(
  "kv_value_fuzz core/fuzz/corpus"
  "kv_record_stream_fuzz immoass/property/fuzz/corpus"
  "MsgReaderFuzz shell/fuzz/corpus"
  "kv_csv_fuzz core/fuzz/csv-corpus"
  "kv_bank_file_fuzz fibu/fuzz/corpus"
  "kv_install_payload_fuzz installer/fuzz/corpus"
)

stage_start=$(date +%s)
stage_time() {
  local now
  now=$(date +%s)
  echo "== stage $1: $((now - stage_start)) s"
  stage_start=$now
}

bash scripts/deps.sh
source scripts/cache.sh
targets=()
for f in "${fuzzers[@]}"; do
  targets+=("${f%% *}")
done
cmake -S . -B "$build" -G Ninja -DKV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
kv_cache_count "$build"
cmake --build "$build" -j "${KV_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"
echo "fuzz: build$(kv_cache_found "$build")"
stage_time "fuzz build"

work=$(mktemp -d /tmp/kvfuzz.XXXX)
trap 'rm -rf "$work"' EXIT
# A fuzzer that crashes leaves its input file behind: in here.
export TMPDIR="$work"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A small quarantine keeps freed memory in use: fewer fresh pages, about half again as many runs.
export ASAN_OPTIONS=quarantine_size_mb=16
pids=()
for f in "${fuzzers[@]}"; do
  name=${f%% *}
  seeds=${f#* }
  program=$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)
  if [ -z "$program" ] || [ ! -d "$seeds" ]; then
    echo "fuzz: $name: program or seed corpus $seeds missing" >&2
    exit 1
  fi
  mkdir -p "$work/$name/corpus"
  cp "$seeds"/* "$work/$name/corpus/"
  # Started from its own folder, so anything the program writes stays out of the tree.
  (cd "$work/$name" && "$top/$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$name/" corpus >log 2>&1; echo $? >rc) &
  pids+=($!)
done
wait "${pids[@]}" || true

failed=0
for f in "${fuzzers[@]}"; do
  name=${f%% *}
  rc=$(cat "$work/$name/rc" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$work/$name/log")
  if [ "$rc" = 0 ]; then
    echo "fuzz: $name: ${runs:-?} runs, no fault"
    continue
  fi
  failed=1
  echo "fuzz: $name FAILED (exit $rc); its report:"
  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|INITED)' "$work/$name/log" | tail -n 150
  for input in "$work/$name"/crash-* "$work/$name"/timeout-* "$work/$name"/oom-* "$work/$name"/leak-* \
    "$work/$name"/slow-unit-*; do
    [ -e "$input" ] || continue
    echo "fuzz: $name: input $(basename "$input") ($(stat -c %s "$input") bytes) as hex:"
    od -A x -t x1z -v "$input" | head -n 256
  done
done
stage_time "fuzz runs (${seconds} s each, side by side)"
exit $failed
