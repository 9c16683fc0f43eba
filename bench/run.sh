#!/usr/bin/env bash
# Runs every benchmark against a build of the `bench` preset and prints a summary:
#   bench/run.sh [BUILD_DIR]          (default build/bench; scripts/dev.sh bench builds it)
# Environment: FILTER_MB (size of the filter's input, default 50), FILTER_RUNS (default 3),
# UCONV_RUNS (default 1; uconv takes about a minute on 50 MB), STARTUP_RUNS (default 25),
# READING_MB (size of the text read for the readings of kanji, default 1),
# BENCH_ARGS (extra options for kana_bench, e.g. --benchmark_filter=core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build/bench}
out="$build/bench-results"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/orv-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
fi

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Runs "$@" N times under GNU time; prints the median wall seconds and peak resident KiB.
time_runs() {
  local n=$1 i
  shift
  : >"$out/times"
  for ((i = 0; i < n; i++)); do
    /usr/bin/time -f '%e %M' -o "$out/time1" "$@"
    cat "$out/time1" >>"$out/times"
  done
  echo "$(cut -d' ' -f1 "$out/times" | median) $(cut -d' ' -f2 "$out/times" | median)"
}

echo "== Conversions (kana_bench; median of 5 repetitions)"
"$build/bench/kana_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_color=false ${BENCH_ARGS:-} | tee "$out/kana_bench.txt"

echo
echo "== orv-convert on ${FILTER_MB:-50} MB of romaji, against uconv -x Latin-Hiragana"
input="$out/filter-input.txt"
bytes=$((${FILTER_MB:-50} * 1000 * 1000))
if [ ! -f "$input" ] || [ "$(stat -c %s "$input")" -ne "$bytes" ]; then
  corpus="$build/bench/corpus/romaji.txt"
  copies=$((bytes / $(stat -c %s "$corpus") + 1))
  for ((i = 0; i < copies; i++)); do cat "$corpus"; done | head -c $((bytes - 1)) >"$input" || true
  echo >>"$input"
fi
read -r orv_s orv_kib < <(time_runs "${FILTER_RUNS:-3}" \
  sh -c '"$1" --from romaji --to hiragana <"$2" >"$3"' sh "$build/app/orv-convert" "$input" \
  "$out/filter-orv.txt")
read -r icu_s icu_kib < <(time_runs "${UCONV_RUNS:-1}" \
  sh -c 'uconv -f utf-8 -t utf-8 -x Latin-Hiragana <"$1" >"$2"' sh "$input" "$out/filter-icu.txt")
filter_line() {  # NAME SECONDS KIB
  awk -v n="$1" -v s="$2" -v k="$3" -v b="$bytes" \
    'BEGIN {printf "  %-40s %8.2f s %9.1f MB/s %8.1f MiB peak (%.2f x input)\n", n, s, b / 1e6 / s, k / 1024, k * 1024 / b}'
}
{
  filter_line "orv-convert --from romaji --to hiragana" "$orv_s" "$orv_kib"
  filter_line "uconv -x Latin-Hiragana" "$icu_s" "$icu_kib"
  awk -v a="$orv_s" -v b="$icu_s" 'BEGIN {printf "  orv-convert takes %.3f of uconv'"'"'s time\n", a / b}'
} | tee "$out/filter.txt"

echo
echo "== Readings of kanji: the reading layer beside kakasi -JH, ${READING_MB:-1} MB of sentences"
if [ -x "$build/bench/reading_bench" ]; then
  "$build/bench/reading_bench" bench/reading_gold.txt "$out" "${READING_MB:-1}" | tee "$out/reading.txt"
else
  echo "  (not built: this build has no MeCab)" | tee "$out/reading.txt"
fi

echo
echo "== Start-up to the first paint, offscreen (median of ${STARTUP_RUNS:-25} runs)"
runs=${STARTUP_RUNS:-25}
if [ -x "$build/bench/startup_bare" ] && [ -x "$build/bench/startup_form1" ]; then
  hyperfine --style basic --warmup 3 --runs "$runs" --export-csv "$out/startup.csv" \
    -n bare "$build/bench/startup_bare" -n Form1 "$build/bench/startup_form1" >/dev/null
  bare_ms=$(awk -F, '$1 == "bare" {print $4 * 1000}' "$out/startup.csv")
  form_ms=$(awk -F, '$1 == "Form1" {print $4 * 1000}' "$out/startup.csv")
  read -r _ bare_kib < <(time_runs "$runs" "$build/bench/startup_bare")
  read -r _ form_kib < <(time_runs "$runs" "$build/bench/startup_form1")
  awk -v bt="$bare_ms" -v ft="$form_ms" -v bm="$bare_kib" -v fm="$form_kib" 'BEGIN {
    printf "  %-14s %8.1f ms %8.1f MiB\n", "bare window", bt, bm / 1024
    printf "  %-14s %8.1f ms %8.1f MiB\n", "Form1", ft, fm / 1024
    printf "  Form1 / bare: %.2f x time, %.2f x peak memory\n", ft / bt, fm / bm
  }' | tee "$out/startup.txt"
else
  echo "  (not built: the window is off in this build)" | tee "$out/startup.txt"
fi

echo
echo "== Summary"
sed -n '/^Summary/,$p' "$out/kana_bench.txt"
echo
echo "Filter, ${FILTER_MB:-50} MB:"
cat "$out/filter.txt"
echo
echo "Readings of kanji:"
cat "$out/reading.txt"
echo
echo "Start-up:"
cat "$out/startup.txt"
