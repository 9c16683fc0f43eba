#!/usr/bin/env bash
# Runs two orv-convert builds on the same inputs and reports every run whose output bytes or
# exit status differ, for every pair × style × --read-kanji × --jobs 1/4/default; and, apart
# from that, every run of the new build whose bytes or status with --jobs 4 or the default
# differ from its own with --jobs 1 (so that a change the new build makes on purpose, the
# same on any number of threads, is told from a fault of the threads):
#   bench/same_bytes.sh OLD_ORV NEW_ORV CORPUS_DIR [WORK_DIR]
# CORPUS_DIR holds the bench corpus (hiragana.txt, katakana.txt, romaji.txt). Environment:
# SAME_MB (size of each input, default 6, above the 4 MiB from which the filter uses threads),
# SAME_PARALLEL (runs at a time, default 4), READING (bench/reading_gold.txt by default).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
old=$(realpath "$1") new=$(realpath "$2") corpus=$3
work=${4:-$(mktemp -d /tmp/orv-same.XXXXXX)}
mkdir -p "$work/in" "$work/out"
bytes=$((${SAME_MB:-6} * 1000 * 1000))
# Real sentences: the gold readings' text, without the readings in braces.
sed '/^#/d; s/{[^}]*}//g' "${READING:-bench/reading_gold.txt}" >"$work/sentences.txt"
reading=$work/sentences.txt

# FILE...: the files repeated to about $bytes bytes, cut at a line end.
grow() { while cat "$@"; do :; done 2>/dev/null | head -c "$bytes" | sed '$d' || true; }
grow "$corpus/hiragana.txt" >"$work/in/hiragana"
grow "$corpus/katakana.txt" >"$work/in/katakana"
grow "$corpus/romaji.txt" >"$work/in/romaji"
# No blank and no line break at all: one stretch with no place to cut.
tr -d ' \n' <"$work/in/hiragana" >"$work/in/noblank-hiragana"
tr -d ' \n' <"$work/in/katakana" >"$work/in/noblank-katakana"
tr -d ' \n' <"$work/in/romaji" >"$work/in/noblank-romaji"
# Lines of the three scripts and of real sentences in turn, and katakana between long runs of
# plain and ideographic spaces.
paste -d '\n' "$corpus/hiragana.txt" "$corpus/katakana.txt" "$corpus/romaji.txt" "$reading" \
  >"$work/mixed.txt"
grow "$work/mixed.txt" >"$work/in/mixed"
awk '{printf "%s", $0; for (i = 0; i < 200; i++) printf (i % 3 ? " " : "\xe3\x80\x80"); print ""}' \
  "$corpus/katakana.txt" >"$work/spaced.txt"
grow "$work/spaced.txt" >"$work/in/spaced-katakana"
grow "$reading" >"$work/in/sentences"

runs="$work/runs"
: >"$runs"
for input in "$work"/in/*; do
  name=$(basename "$input")
  for from in hiragana katakana romaji; do
    for to in hiragana katakana romaji; do
      for style in classic hepburn ime; do
        for jobs in 1 4 default; do
          echo "$name $from $to $style plain $jobs" >>"$runs"
          # Reading kanji is slow on one thread: on the inputs that hold kana and kanji.
          case $name in hiragana | katakana | mixed | sentences | noblank-hiragana) ;; *) continue ;; esac
          [ "$from" = romaji ] || echo "$name $from $to $style kanji $jobs" >>"$runs"
        done
      done
    done
  done
done

compare() {  # NAME FROM TO STYLE plain|kanji JOBS
  local args=(-f "$2" -t "$3" -s "$4") tag="$1.$2.$3.$4.$5.$6" so sn
  [ "$5" = kanji ] && args+=(--read-kanji)
  [ "$6" = default ] || args+=(--jobs "$6")
  so=0 sn=0
  "$OLD" "${args[@]}" <"$WORK/in/$1" >"$WORK/out/$tag.old" 2>/dev/null || so=$?
  "$NEW" "${args[@]}" <"$WORK/in/$1" >"$WORK/out/$tag.new" 2>/dev/null || sn=$?
  if [ "$so" = "$sn" ] && cmp -s "$WORK/out/$tag.old" "$WORK/out/$tag.new"; then
    echo "same $tag"
  else
    echo "DIFF $tag status $so/$sn"
  fi
  if [ "$6" != 1 ]; then
    local s1=0 one=("${args[@]}")
    [ "$6" = default ] || one=("${args[@]:0:${#args[@]}-2}")
    "$NEW" "${one[@]}" --jobs 1 <"$WORK/in/$1" >"$WORK/out/$tag.one" 2>/dev/null || s1=$?
    if [ "$s1" = "$sn" ] && cmp -s "$WORK/out/$tag.one" "$WORK/out/$tag.new"; then
      echo "threads-same $tag"
    else
      echo "THREADS-DIFF $tag status $s1/$sn"
    fi
  fi
  rm -f "$WORK/out/$tag.old" "$WORK/out/$tag.new" "$WORK/out/$tag.one"
}
export -f compare
export OLD=$old NEW=$new WORK=$work
xargs -P "${SAME_PARALLEL:-4}" -L 1 bash -c 'compare "$@"' _ <"$runs" >"$work/results"
sort "$work/results" >"$work/results.sorted"
echo "inputs: $(cd "$work/in" && for f in *; do printf '%s %s B; ' "$f" "$(stat -c %s "$f")"; done)"
echo "runs: $(wc -l <"$runs"), same: $(grep -c '^same' "$work/results" || true)," \
  "different: $(grep -c '^DIFF' "$work/results" || true)"
echo "new build, --jobs 4 or default beside --jobs 1: same: $(grep -c '^threads-same' \
  "$work/results" || true), different: $(grep -c '^THREADS-DIFF' "$work/results" || true)"
grep -E '^(DIFF|THREADS-DIFF)' "$work/results.sorted" || true
