#!/usr/bin/env bash
# Builds the .deb from a build tree, unpacks it and checks it as a Debian user would meet it:
# lintian's verdict, its control fields, its file list, its copyright file and changelog, its
# desktop entry, metainfo and manual page, and the unpacked orv-convert on a sample text. Also checks that `cmake --install` to another prefix
# puts the same files in place.
#   package_test.sh BUILD_DIR SCRATCH_DIR APP_ID VERSION
set -uo pipefail
export LC_ALL=C.UTF-8

build=$1 scratch=$2 app_id=$3 version=$4
failures=0
# Tags of lintian -I --pedantic that are expected (an extended regular expression); anything
# else fails. Both programs are compiled with _FORTIFY_SOURCE=2, but each of their
# memcpy/memmove/read/pread calls writes into a buffer whose size only the running program
# knows (the window's are those of the dictionary checks it shares with orv-convert), so the
# compiler has no call to replace by a checked one and lintian may find none.
lintian_expected='^$|^I: orv-language-center: hardening-no-fortify-functions \[usr/bin/(orv-convert|orv-language-center)\]$'
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file man lintian; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing; scripts/dev.sh test installs it"; exit 1; }
done

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1
then
  cat "$scratch/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/cpack/orv-language-center_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$scratch/cpack"; echo "FAIL: no $deb"; exit 1; }

# Lintian, as a distribution checks a package: no error (warnings and notes are printed).
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian reports errors:
$(grep -v '^running with root privileges' "$scratch/lintian.log")"
grep -v '^running with root privileges' "$scratch/lintian.log"
# At the pedantic and info levels too, nothing but what is known and meant: the package is
# built by CPack, not from a Debian source package, so it has no source to point back to.
lintian -I --pedantic --tag-display-limit 0 "$deb" 2>&1 |
  grep -v '^running with root privileges' |
  grep -vE "$lintian_expected" >"$scratch/lintian-pedantic.log"
[ -s "$scratch/lintian-pedantic.log" ] &&
  fail "lintian -I --pedantic reports: $(cat "$scratch/lintian-pedantic.log")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orv-language-center ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"
[ "$(field Recommends)" = "fonts-noto-cjk | fonts-ipafont-gothic, mecab-ipadic-utf8" ] ||
  fail "Recommends is '$(field Recommends)', not the Japanese fonts and MeCab's dictionary"
depends=$(field Depends)
# dpkg-shlibdeps writes each library's package with the lowest version that has the symbols
# the programs use; a list written by hand would lack the versions or drift from the link.
IFS=',' read -ra depends_entries <<<"${depends//, /,}"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  found=
  for entry in "${depends_entries[@]}"; do
    [[ "$entry" == "$lib (>= "*")" ]] && found=1
  done
  [ -n "$found" ] || fail "Depends has no '$lib (>= version)' from dpkg-shlibdeps: $depends"
done
[[ "$depends" == *libasan* || "$depends" == *libubsan* ]] &&
  fail "Depends names a sanitizer runtime: $depends"
while IFS= read -r line; do
  [ ${#line} -le 80 ] || fail "Description line longer than 80 characters: $line"
done < <(field Description)

# File list: exactly these files, owned by root, programs executable and data read-only.
listing=$(dpkg-deb -c "$deb")
expected=$(sort <<EOF
./usr/bin/orv-convert
./usr/bin/orv-language-center
./usr/share/applications/$app_id.desktop
./usr/share/bash-completion/completions/orv-convert
./usr/share/doc/orv-language-center/changelog.gz
./usr/share/doc/orv-language-center/copyright
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/orv-convert.1.gz
./usr/share/man/man1/orv-language-center.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
EOF
)
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$files" = "$expected" ] ||
  fail "the package's files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files"))"
awk '$2 != "root/root"' <<<"$listing" | grep . && fail "entries above are not owned by root"
while read -r mode _ _ _ _ path; do
  case $path in
    */) want=drwxr-xr-x ;;
    ./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done <<<"$listing"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x failed"; exit 1; }

# Programs: stripped executables.
for program in orv-convert orv-language-center; do
  info=$(file -b "$root/usr/bin/$program")
  [[ "$info" == ELF*executable*", stripped" ]] ||
    fail "usr/bin/$program is not a stripped executable: $info"
done

# Copyright and changelog: machine-readable, MIT (Debian's Expat), for this version.
copyright=$root/usr/share/doc/orv-language-center/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$copyright" || fail "the copyright file names no Expat (MIT) license"
changelog=$root/usr/share/doc/orv-language-center/changelog.gz
zcat "$changelog" | head -1 | grep -q "^orv-language-center ($version) " ||
  fail "the changelog does not start with version $version"
for release in 1.0.0 "$version"; do
  zcat "$changelog" | grep -q "^orv-language-center ($release) " ||
    fail "the changelog has no entry for $release"
done

# Desktop entry: valid without a single remark, naming a program and an icon of the package.
desktop=$root/usr/share/applications/$app_id.desktop
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Orv Language Center" ] || fail "desktop Name is '$(entry Name)'"
exec_program=$(entry Exec | cut -d' ' -f1)
[ -x "$root/usr/bin/$exec_program" ] || fail "desktop Exec '$exec_program' is not in usr/bin"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] ||
  fail "desktop Icon '$(entry Icon)' is not in the package"
[[ ";$(entry Categories)" == *";Education;"* ]] ||
  fail "desktop Categories '$(entry Categories)' lacks Education"

# Metainfo: valid offline, launching the packaged desktop entry.
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli validate failed"; }
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $app_id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not $version"
grep -q '<release version="1.0.0"' "$metainfo" || fail "the metainfo does not list 1.0.0"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo names no MIT license"

# Manual page: compressed, formats without a warning, and says what the brief promises.
page=$root/usr/share/man/man1/orv-convert.1.gz
gzip -t "$page" || fail "the manual page is not gzip'd"
rendered=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$scratch/man.log")
[ -s "$scratch/man.log" ] && fail "man warns: $(cat "$scratch/man.log")"
for section in SYNOPSIS OPTIONS "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$rendered" || fail "the manual page has no $section section"
done
for manual in orv-convert orv-language-center; do
  zcat "$root/usr/share/man/man1/$manual.1.gz" | head -1 | grep -q "\"Orv Language Center $version\"" ||
    fail "the manual page of $manual does not name version $version"
done
window_page=$root/usr/share/man/man1/orv-language-center.1.gz
MANWIDTH=80 man --warnings -E UTF-8 -l "$window_page" >/dev/null 2>"$scratch/man.log" ||
  fail "the window's manual page does not format"
[ -s "$scratch/man.log" ] && fail "man warns on the window's page: $(cat "$scratch/man.log")"

# The unpacked filter on a sample text, from standard input and from its arguments.
convert=$root/usr/bin/orv-convert
out=$(printf 'kyouto\n' | "$convert" --from romaji --to katakana | od -An -tx1)
want=$(printf 'キョウト\n' | od -An -tx1)
[ "$out" = "$want" ] || fail "echo kyouto | orv-convert --from romaji --to katakana gave:$out"
out=$("$convert" -f katakana -t hiragana キョウト)
[ "$out" = きょうと ] || fail "orv-convert -f katakana -t hiragana キョウト gave '$out'"
out=$("$convert" --version)
[[ "$out" == *"$version"* ]] || fail "orv-convert --version does not name $version: $out"

# `cmake --install` to any prefix puts the same files in place.
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
installed=$(cd "$prefix" && find . -type f | sed 's|^\./|./usr/|' | sort)
[ "$installed" = "$expected" ] ||
  fail "cmake --install --prefix differs from the package:
$(diff <(echo "$expected") <(echo "$installed"))"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the package is $deb"
  exit 1
fi
echo "$deb: all checks passed"
