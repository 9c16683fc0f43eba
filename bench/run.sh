#!/usr/bin/env bash
# Runs every benchmark against a build of the `bench` preset and prints one summary, as
# Markdown tables in the shape of the README's Speed section:
#   bench/run.sh [BUILD_DIR]          (default build/bench; scripts/dev.sh bench builds it)
# Environment: ORV_BENCH_BASELINE (the earlier commit the conversions are set beside, default
# 2daf094), REPETITIONS (of each kana_bench benchmark, default 5; the fastest counts),
# FILTER_MB (size of the whole-process input, default 50), FILTER_RUNS (default 3; the median
# counts), THREADS_RUNS (of each no-blank pair beside --jobs 1, default 10; the fastest counts,
# the median is beside it), READING_RUNS (of the same with --read-kanji, default 1),
# PEER_RUNS (of uconv and kakasi, default 1; uconv takes about a minute on 50 MB),
# STARTUP_RUNS (default 25), READING_MB (text read for the readings of kanji, default 1),
# BENCH_ARGS (extra options for kana_bench, e.g. --benchmark_filter=RomaToHira).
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
corpus="$build/bench/corpus"
orv="$build/app/orv-convert"

machine() {
  local model cores
  model=$(lscpu | sed -n 's/^Model name:[[:space:]]*//p' | head -n 1)
  cores=$(nproc)
  echo "${model:-unknown CPU}, $cores cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
echo "Machine at the start: $(machine)" | tee "$out/machine.txt"

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Runs "$@" N times; prints the median wall seconds, the median peak resident KiB and the
# fastest run's wall seconds. Each run
# is timed alone by a nanosecond clock, from just before it starts to its end (GNU time's %e
# counts hundredths of a second, too coarse for rows of 10 to 50 ms, and starting GNU time
# itself would add about a millisecond to every run), and its peak memory is what the kernel
# reports for it when it ends (ru_maxrss, which GNU time prints as %M). The file that the rows
# write, $out/process-output.txt, is removed before the clock starts: a row's own `>` would
# truncate the last run's output inside the timed run, freeing its pages (7 to 13 ms for
# 47 MB), and the row would time that cleanup rather than the program.
time_runs() {
  python3 -c '
import os, statistics, sys, time
output, runs, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
seconds, kib = [], []
for _ in range(runs):
    try:
        os.unlink(output)
    except FileNotFoundError:
        pass
    start = time.perf_counter_ns()
    pid = os.posix_spawnp(command[0], command, os.environ)
    usage = os.wait4(pid, 0)[2]
    seconds.append((time.perf_counter_ns() - start) / 1e9)
    kib.append(usage.ru_maxrss)
print(f"{statistics.median(seconds):.6f} {statistics.median(kib):.0f} {min(seconds):.6f}")
' "$out/process-output.txt" "$@"
}

echo
echo "== The baseline probe on ${ORV_BENCH_BASELINE:-2daf094} and on this tree"
# Each probe runs twice, in turn with the other, and its faster pass stands: the load of a
# shared machine changes from second to second.
fastest() { awk '!($1 in s) || $2 < s[$1] {s[$1] = $2; r[$1] = $0} END {for (n in r) print r[n]}' "$@" | sort; }
for i in 1 2; do
  bench/baseline.sh "$build" "$out/probe-old.$i"
  "$build/bench/baseline_probe" "$corpus" >"$out/probe-new.$i"
done
fastest "$out/probe-old.1" "$out/probe-old.2" >"$out/probe-old.txt"
fastest "$out/probe-new.1" "$out/probe-new.2" >"$out/probe-new.txt"
paste -d' ' "$out/probe-old.txt" "$out/probe-new.txt" | awk '{printf "  %-11s baseline %7.2f ms   this tree %7.2f ms\n", $1, $2 * 1e3, $6 * 1e3}'

echo
echo "== Conversions (kana_bench; fastest of ${REPETITIONS:-5} repetitions)"
# shellcheck disable=SC2086  # BENCH_ARGS are words
"$build/bench/kana_bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_color=false \
  --probe-old="$out/probe-old.txt" --probe-new="$out/probe-new.txt" ${BENCH_ARGS:-} |
  tee "$out/kana_bench.txt"

echo
echo "== Whole processes on ${FILTER_MB:-50} MB: orv-convert beside uconv and kakasi"
bytes=$((${FILTER_MB:-50} * 1000 * 1000))
make_input() {  # CORPUS_FILE OUTPUT: the corpus repeated to about $bytes bytes, whole lines
  local copies=$((bytes / $(stat -c %s "$1") + 1)) i
  for ((i = 0; i < copies; i++)); do cat "$1"; done | head -c "$bytes" | sed '$d' >"$2" || true
}
make_input "$corpus/romaji.txt" "$out/romaji-input.txt"
make_input "$corpus/hiragana.txt" "$out/hiragana-input.txt"
jobs_options=("")
if "$orv" --help 2>&1 | grep -q -- '--jobs'; then jobs_options=("--jobs 1" ""); fi

: >"$out/process.txt"
process_row() {  # LABEL RUNS INPUT COMMAND...: one table row, the command reading INPUT on stdin
  local label=$1 runs=$2 input=$3 s kib
  shift 3
  # shellcheck disable=SC2016  # the inner shell expands them
  read -r s kib _ < <(time_runs "$runs" sh -c 'o=$1; shift; "$@" <"$0" >"$o"' "$input" \
    "$out/process-output.txt" "$@")
  awk -v n="$label" -v s="$s" -v k="$kib" -v b="$(stat -c %s "$input")" 'BEGIN {
    printf "| %s | %.3f s | %.1f MB/s | %.1f MiB (%.2f × the input) |\n", n, s, b / 1e6 / s, k / 1024, k * 1024 / b
  }' | tee -a "$out/process.txt"
  echo "$s" >"$out/last-seconds"
}
{
  echo "| Whole process, ${FILTER_MB:-50} MB of input | Time | Rate | Peak memory |"
  echo "|---|---|---|---|"
} | tee "$out/process.txt"
# The same input from a pipe (cat's time included) beside the file.
pipe_row() {  # LABEL RUNS INPUT COMMAND...: as process_row, the command reading INPUT from cat
  local label=$1 runs=$2 input=$3 s kib
  shift 3
  # shellcheck disable=SC2016  # the inner shell expands them
  read -r s kib _ < <(time_runs "$runs" sh -c 'o=$1; shift; cat "$0" | "$@" >"$o"' "$input" \
    "$out/process-output.txt" "$@")
  awk -v n="$label" -v s="$s" -v k="$kib" -v b="$(stat -c %s "$input")" 'BEGIN {
    printf "| %s | %.3f s | %.1f MB/s | %.1f MiB (%.2f × the input) |\n", n, s, b / 1e6 / s, k / 1024, k * 1024 / b
  }' | tee -a "$out/process.txt"
}
for j in "${jobs_options[@]}"; do
  # shellcheck disable=SC2086  # the option is two words or none
  process_row "\`orv-convert -f romaji -t hiragana${j:+ $j} < file\`" "${FILTER_RUNS:-3}" \
    "$out/romaji-input.txt" "$orv" -f romaji -t hiragana $j
  file_s=$(cat "$out/last-seconds")
  # shellcheck disable=SC2086
  pipe_row "\`cat file | orv-convert -f romaji -t hiragana${j:+ $j}\`" "${FILTER_RUNS:-3}" \
    "$out/romaji-input.txt" "$orv" -f romaji -t hiragana $j
  echo "$file_s" >"$out/last-seconds"
done
orv_roma_s=$(cat "$out/last-seconds")
process_row "\`uconv -x Latin-Hiragana\`" "${PEER_RUNS:-1}" "$out/romaji-input.txt" \
  uconv -f utf-8 -t utf-8 -x Latin-Hiragana
uconv_s=$(cat "$out/last-seconds")
for j in "${jobs_options[@]}"; do
  # shellcheck disable=SC2086
  process_row "\`orv-convert -f hiragana -t romaji${j:+ $j}\`" "${FILTER_RUNS:-3}" \
    "$out/hiragana-input.txt" "$orv" -f hiragana -t romaji $j
done
orv_hira_s=$(cat "$out/last-seconds")
process_row "\`kakasi -Ha -i utf8 -o utf8\`" "${PEER_RUNS:-1}" "$out/hiragana-input.txt" \
  kakasi -Ha -i utf8 -o utf8
kakasi_s=$(cat "$out/last-seconds")
# One run of っ waits whole for the character after it, which decides what each っ writes:
# the work must grow with the run alone, so that 32 MB take about eight times what 4 MB take.
for mb in 4 32; do
  { yes っ | tr -d '\n' | head -c $((mb * 1000 * 1000 / 3 * 3)) || true; printf 'か\n'; } \
    >"$out/small-tsu-run.txt"
  process_row "\`orv-convert -f hiragana -t romaji -s hepburn\`, one run of っ, $mb MB" \
    "${FILTER_RUNS:-3}" "$out/small-tsu-run.txt" "$orv" -f hiragana -t romaji -s hepburn
done
awk -v a="$orv_roma_s" -v b="$uconv_s" -v c="$orv_hira_s" -v d="$kakasi_s" 'BEGIN {
  printf "\norv-convert takes %.4f of uconv'"'"'s time and %.3f of kakasi'"'"'s.\n", a / b, c / d
}' | tee -a "$out/process.txt"

echo
echo "== Threads: the default beside --jobs 1, each pair beside its limit"
# Text with no place to cut (no blank, no line break), and real sentences read with
# --read-kanji, converted and with --furigana (bench/reading_gold.txt without its readings,
# repeated to ${READING_THREADS_MB:-100} MB). Limits: the default never slower than --jobs 1; kana to kana
# with no blank at least 4 times faster; reading kanji at least 5 times faster, within 1.5
# times the input's memory.
tr -d ' \n' <"$out/hiragana-input.txt" >"$out/noblank-hiragana.txt"
tr -d ' \n' <"$out/romaji-input.txt" >"$out/noblank-romaji.txt"
sed '/^#/d; s/{[^}]*}//g' bench/reading_gold.txt >"$out/sentences-unit.txt"
bytes=$((${READING_THREADS_MB:-100} * 1000 * 1000)) make_input "$out/sentences-unit.txt" \
  "$out/sentences.txt"
{
  echo "| Whole process, fastest (median) | --jobs 1 | default | default faster by | limit | peak memory, default |"
  echo "|---|---|---|---|---|---|"
} | tee "$out/threads.txt"
# On this kind of virtual machine a run sometimes lands on memory that the host has taken back
# and must give again: 47 MB of kana to kana with --jobs 1 then takes 0.13 to 0.15 s instead
# of 0.04 s, and such runs come in bursts after the machine has been idle a few seconds. The
# median of a few runs can be either; the fastest is the program's own time. So each pair is
# timed fastest of ${THREADS_RUNS:-10} (reading kanji: of ${READING_RUNS:-1}), the median in brackets.
threads_pair() {  # LABEL RUNS INPUT LIMIT COMMAND...: the command with --jobs 1, then without
  local label=$1 runs=$2 input=$3 limit=$4 m1 f1 m f kib
  shift 4
  # shellcheck disable=SC2016  # the inner shell expands them
  read -r m1 _ f1 < <(time_runs "$runs" sh -c 'o=$1; shift; "$@" <"$0" >"$o"' "$input" \
    "$out/process-output.txt" "$@" --jobs 1)
  # shellcheck disable=SC2016
  read -r m kib f < <(time_runs "$runs" sh -c 'o=$1; shift; "$@" <"$0" >"$o"' "$input" \
    "$out/process-output.txt" "$@")
  awk -v n="$label" -v a="$f1" -v am="$m1" -v s="$f" -v sm="$m" -v l="$limit" -v k="$kib" \
    -v b="$(stat -c %s "$input")" 'BEGIN {
    printf "| %s, %.0f MB | %.4f s (%.4f s) | %.4f s (%.4f s) | %.2f × (%.2f ×) | %s | %.1f MiB (%.2f × the input) |\n", n, b / 1e6, a, am, s, sm, a / s, am / sm, l, k / 1024, k * 1024 / b
  }' | tee -a "$out/threads.txt"
}
threads_pair "\`-f hiragana -t katakana\`, no blank" "${THREADS_RUNS:-10}" \
  "$out/noblank-hiragana.txt" "≥ 4 ×" "$orv" -f hiragana -t katakana
threads_pair "\`-f romaji -t hiragana\`, no blank" "${THREADS_RUNS:-10}" \
  "$out/noblank-romaji.txt" "≥ 1 ×" "$orv" -f romaji -t hiragana
threads_pair "\`-f hiragana -t romaji\`, no blank" "${THREADS_RUNS:-10}" \
  "$out/noblank-hiragana.txt" "≥ 1 ×" "$orv" -f hiragana -t romaji
if "$orv" --read-kanji -f hiragana -t katakana 東京 >/dev/null 2>&1; then
  threads_pair "\`--read-kanji -f hiragana -t katakana\`, sentences" "${READING_RUNS:-1}" \
    "$out/sentences.txt" "≥ 5 ×, memory ≤ 1.5 ×" "$orv" --read-kanji -f hiragana -t katakana
  threads_pair "\`--read-kanji --furigana anki -f hiragana -t hiragana\`, sentences" \
    "${READING_RUNS:-1}" "$out/sentences.txt" "≥ 5 ×, memory ≤ 1.5 ×" \
    "$orv" --read-kanji --furigana anki -f hiragana -t hiragana
else
  echo "  (reading kanji not available: no MeCab dictionary)" | tee -a "$out/threads.txt"
fi

echo
echo "== Readings of kanji: the reading layer beside kakasi -JH, ${READING_MB:-1} MB of sentences"
if [ -x "$build/bench/reading_bench" ]; then
  "$build/bench/reading_bench" bench/reading_gold.txt "$out" "${READING_MB:-1}" | tee "$out/reading.txt"
else
  echo "  (not built: this build has no MeCab)" | tee "$out/reading.txt"
fi

echo
echo "== Numbers, dates and times: sentences read right beside MeCab alone and kakasi -JH"
if [ -x "$build/bench/numbers_compare" ]; then
  "$build/bench/numbers_compare" "$out" - bench/numbers_gold.txt bench/reading_gold.txt |
    tee "$out/numbers.txt"
else
  echo "  (not built: this build has no MeCab)" | tee "$out/numbers.txt"
fi

echo
echo "== Start-up to the first paint, offscreen (median of ${STARTUP_RUNS:-25} runs)"
runs=${STARTUP_RUNS:-25}
if [ -x "$build/bench/startup_bare" ] && [ -x "$build/bench/startup_form1" ]; then
  hyperfine --style basic --warmup 3 --runs "$runs" --export-csv "$out/startup.csv" \
    -n bare "$build/bench/startup_bare" -n Form1 "$build/bench/startup_form1" >/dev/null
  bare_ms=$(awk -F, '$1 == "bare" {print $4 * 1000}' "$out/startup.csv")
  form_ms=$(awk -F, '$1 == "Form1" {print $4 * 1000}' "$out/startup.csv")
  read -r _ bare_kib _ < <(time_runs "$runs" "$build/bench/startup_bare")
  read -r _ form_kib _ < <(time_runs "$runs" "$build/bench/startup_form1")
  awk -v bt="$bare_ms" -v ft="$form_ms" -v bm="$bare_kib" -v fm="$form_kib" -v n="$runs" 'BEGIN {
    printf "| Start-up to the first paint, offscreen (median of %d) | Time | Peak memory |\n|---|---|---|\n", n
    printf "| A bare Qt window with the same widgets | %.1f ms | %.1f MiB |\n", bt, bm / 1024
    printf "| `Form1` | %.1f ms (%.2f ×) | %.1f MiB (%.2f ×) |\n", ft, ft / bt, fm / 1024, fm / bm
  }' | tee "$out/startup.txt"
else
  echo "  (not built: the window is off in this build)" | tee "$out/startup.txt"
fi
echo "== Furigana beside kuroshiro and kakasi on bench/furigana_gold.txt"
python3 bench/furigana_peers.py "$orv" | tee "$out/furigana.txt"
echo "Machine at the end: $(machine)" | tee -a "$out/machine.txt"

echo
echo "== Summary"
cat "$out/machine.txt"
sed -n '/^Summary/,$p' "$out/kana_bench.txt"
echo
cat "$out/process.txt"
echo
cat "$out/threads.txt"
echo
echo "Readings of kanji:"
cat "$out/reading.txt"
echo
echo "Furigana:"
cat "$out/furigana.txt"
echo
cat "$out/startup.txt"
