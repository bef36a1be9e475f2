#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target of Fuzz/ (each source
# there that defines LLVMFuzzerTestOneInput) from its seed corpus, with its
# dictionary Fuzz/<Target>.dict when there is one, all at once, for a bounded
# time each:
#   Tools/fuzz.sh [seconds per target, default 20]
# Fails when a target crashes, leaks, runs out of memory, takes longer than
# 10 seconds on one input, or was not built. New inputs go to
# build/fuzz/FuzzRuns/<Target>/corpus, findings and logs beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"

Tools/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

runs=build/fuzz/FuzzRuns
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

targets=()
for source in $(grep -l 'LLVMFuzzerTestOneInput' Fuzz/*.cpp); do
  targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in Fuzz/" >&2; exit 1; }

pids=()
for target in "${targets[@]}"; do
  binary="build/fuzz/Fuzz/$target"
  folder="$runs/$target"
  rm -rf "$folder"
  mkdir -p "$folder/corpus"
  if [ ! -x "$binary" ]; then
    echo "not built: $target (add it to Fuzz/CMakeLists.txt)" > "$folder/log"
    ( exit 1 ) & pids+=($!)
    continue
  fi
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$folder/")
  [ -f "Fuzz/$target.dict" ] && options+=(-dict="Fuzz/$target.dict")
  seeds=()
  [ -d "Fuzz/Corpus/$target" ] && seeds=("Fuzz/Corpus/$target")
  "$binary" "${options[@]}" "$folder/corpus" "${seeds[@]}" > "$folder/log" 2>&1 & pids+=($!)
done

status=0
for index in "${!targets[@]}"; do
  target="${targets[$index]}"
  if wait "${pids[$index]}"; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$runs/$target/log" || echo done)"
  else
    echo "fuzz $target FAILED (log $runs/$target/log):" >&2
    tail -30 "$runs/$target/log" >&2
    status=1
  fi
done
exit $status
