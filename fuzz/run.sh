#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset) when needed and runs each of them for SECONDS
# seconds (default 60), side by side; fails when any of them crashes or finds a broken
# property. The corpora start from the strings of the test tables and the inputs kept in
# fuzz/corpus/, and grow in the build folder between runs; a failing input is kept under
# fuzz-artifacts/ there.
#   fuzz/run.sh [SECONDS]
# ORV_FUZZ_BUILD_DIR builds and runs somewhere other than build/fuzz.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
build=${ORV_FUZZ_BUILD_DIR:-build/fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

if [ "$build" = build/fuzz ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
else
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" -j "$jobs"
fi

# Every string literal of the test tables becomes a seed, escapes resolved to their bytes.
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
perl -e '
  my ($dir, @files) = @ARGV;
  my (%seen, $n);
  sub unescape {
    my $e = shift;
    return chr(hex substr $e, 1) if $e =~ /^x/;
    if ($e =~ /^[uU]/) { my $s = chr(hex substr $e, 1); utf8::encode($s); return $s; }
    return chr(oct $e) if $e =~ /^[0-7]/;
    my %simple = (n => "\n", t => "\t", r => "\r", 0 => "\0");
    return exists $simple{$e} ? $simple{$e} : $e;
  }
  for my $file (@files) {
    open my $in, "<:raw", $file or die "$file: $!";
    local $/;
    my $code = <$in>;
    $code =~ s/^\s*#\s*include.*$//mg;
    while ($code =~ /(?:u8|U|u|L)?"((?:[^"\\\n]|\\.)*)"/g) {
      (my $s = $1) =~ s/\\(x[0-9A-Fa-f]{1,2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[0-7]{1,3}|.)/unescape($1)/ge;
      next if $s eq "" || $seen{$s}++;
      open my $out, ">:raw", sprintf("%s/seed-%04d", $dir, ++$n) or die $!;
      print $out $s;
    }
  }
  print "fuzz: $n seeds from the test tables\n";
' "$seeds" tests/kana/*.cpp tests/convert/convert_test.cpp tests/filter/*.cpp \
  tests/reading/*.cpp tests/convert/furigana_format_test.cpp

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
names=()
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  name=$(basename "$exe")
  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  # Inputs kept in the repository (fuzz/corpus/NAME: the cases that once failed) run too.
  kept=()
  [ -d "fuzz/corpus/$name" ] && kept=("fuzz/corpus/$name")
  "$exe" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" "${kept[@]}" \
    >"$build/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "fuzz: no targets in $build/fuzz" >&2; exit 1; }

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log")
    echo "fuzz: $name passed, ${runs:-?} inputs in ${seconds} s"
  else
    failed=1
    echo "fuzz: $name FAILED; the input is in $build/fuzz-artifacts/$name/" >&2
    grep -E 'property failed|^input |^output|ERROR|SUMMARY|FindInvalidUtf8|Utf8' \
      "$build/$name.log" | head -20 >&2 || true
    echo "fuzz: the whole log is $build/$name.log" >&2
  fi
done
exit "$failed"
