#!/usr/bin/env bash
# The bash completion of orv-convert, sourced as bash-completion sources it and called as bash
# calls it, and checked against the program: the scripts, styles and formats it offers are
# the ones that orv-convert's own usage errors list, also where the completion has to fall
# back on its own words, and it offers every option of --help.
#   completion_test.sh COMPLETION_FILE ORV_CONVERT
set -u
file=$1 orv=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

bash -n "$file" || fail "bash -n $file"
# shellcheck disable=SC1090  # the file under test
source "$file"
complete -p orv-convert >/dev/null 2>&1 || fail "$file does not complete orv-convert"

# The words that completing the last of "$@" offers, sorted, on one line.
completes() {
  COMP_WORDS=("$orv" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _orv_convert
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
check() {  # WANT WORDS...: completing WORDS offers WANT
  local want=$1 got
  shift
  got=$(completes "$@")
  [ "$got" = "$want" ] || fail "completing '$*' offers '$got', not '$want'"
}

check "hiragana katakana romaji" -f ""
check "hiragana" --to hi
check "hepburn" -f romaji -t hiragana -s he
check "hiragana" --from = hi
check "anki" --furigana a
check "--line-buffered" --line
check "" -f romaji -t hiragana -j 4 -- -x
check "-i" -f romaji -t hiragana -j 4 -i
check "" -j ""
folder=$(mktemp -d)
touch "$folder/notes.txt" "$folder/other.txt"
check "$folder/notes.txt" -f romaji -i "$folder/no"
check "$folder/notes.txt $folder/other.txt" -o "$folder/"
rm -r "$folder"

# The values that a usage error of orv-convert lists after "use", sorted, on one line.
listed() {
  "$orv" "$@" 2>&1 >/dev/null | sed -n 's/.*(use \(.*\))$/\1/p' | sed 's/,//g; s/ or / /' |
    tr ' ' '\n' | sort | tr '\n' ' ' | sed 's/ $//'
}
for values in "-f x -t romaji|-f" "-f romaji -t hiragana -s x|-s" \
  "-f hiragana -t hiragana --furigana x|--furigana"; do
  # shellcheck disable=SC2086  # the arguments are words
  want=$(listed ${values%|*})
  [ -n "$want" ] || fail "orv-convert ${values%|*} lists no values"
  check "$want" "${values#*|}" ""
done

# Where the program cannot be run, its own words stand in; they must be the program's.
orv_path=$orv
orv=/nonexistent/orv-convert
check "hiragana katakana romaji" -f ""
check "anki html parens" --furigana ""
fallback_styles=$(completes -s "")
orv=$orv_path
[ "$fallback_styles" = "$(listed -f romaji -t hiragana -s x)" ] ||
  fail "the completion's own styles '$fallback_styles' are not the program's"

for option in $("$orv" --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '-[a-z]$|-[a-z],|--[a-z-]+' | tr -d ,); do
  case " $(completes "$option") " in
  *" $option "*) ;;
  *) fail "the option $option of --help is not offered" ;;
  esac
done

((failures == 0)) && echo "the completion offers what orv-convert takes"
exit $((failures > 0))
