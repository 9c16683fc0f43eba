#include "kana/classic/kana_tables.h"

namespace kana {
namespace {

// The lookups that the conversions use must give what a scan of the rows in ascending order
// gives, the smallest row winning where rows share a romaji. Checked here for every input,
// one first letter per assertion so that no single check outgrows a compiler's limit on the
// work of one constant expression.
constexpr bool PairIndexEqualsScan(int a) {
  for (int b = 1; b <= 26; ++b) {
    const char pair[2] = {static_cast<char>('a' - 1 + a), static_cast<char>('a' - 1 + b)};
    if (TwoLetterRow(a, b) != SyllableRow(std::string_view(pair, 2))) return false;
  }
  return true;
}
static_assert(PairIndexEqualsScan(1) && PairIndexEqualsScan(2) && PairIndexEqualsScan(3));
static_assert(PairIndexEqualsScan(4) && PairIndexEqualsScan(5) && PairIndexEqualsScan(6));
static_assert(PairIndexEqualsScan(7) && PairIndexEqualsScan(8) && PairIndexEqualsScan(9));
static_assert(PairIndexEqualsScan(10) && PairIndexEqualsScan(11) && PairIndexEqualsScan(12));
static_assert(PairIndexEqualsScan(13) && PairIndexEqualsScan(14) && PairIndexEqualsScan(15));
static_assert(PairIndexEqualsScan(16) && PairIndexEqualsScan(17) && PairIndexEqualsScan(18));
static_assert(PairIndexEqualsScan(19) && PairIndexEqualsScan(20) && PairIndexEqualsScan(21));
static_assert(PairIndexEqualsScan(22) && PairIndexEqualsScan(23) && PairIndexEqualsScan(24));
static_assert(PairIndexEqualsScan(25) && PairIndexEqualsScan(26));

// Every three-letter row is found as the scan finds it; the lookup holds nothing else.
constexpr bool TripleRowsEqualScan() {
  for (int row = 1; row <= kSyllableRows; ++row) {
    const std::string_view r = IntToString(row);
    if (r.size() == 3 && ThreeLetterRow(r[0], r[1], r[2]) != SyllableRow(r)) return false;
  }
  for (const detail::TripleRow& t : detail::kTripleRows) {
    const char letters[3] = {t.a, t.b, t.c};
    if (IntToString(t.row) != std::string_view(letters, 3)) return false;
  }
  return true;
}
static_assert(TripleRowsEqualScan());

static_assert(TwoLetterRow(LetterOrdinal(U'y'), LetterOrdinal(U'a')) == 67);  // ゃ before や
static_assert(TwoLetterRow(LetterOrdinal(U'w'), LetterOrdinal(U'a')) == 78);  // ゎ before わ
static_assert(TwoLetterRow(LetterOrdinal(U'j'), LetterOrdinal(U'i')) == 24);  // じ before ぢ
static_assert(TwoLetterRow(LetterOrdinal(U'z'), LetterOrdinal(U'u')) == 26);  // ず before づ

}  // namespace
}  // namespace kana
