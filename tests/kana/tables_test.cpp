#include "kana/kana_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct RowCase {
  int row;
  std::string_view romaji;
};

// Rows that share a romaji, the empty row of っ, and the ends of the table.
constexpr RowCase kRows[] = {
    {1, "a"},   {2, "a"},  {3, "i"},  {4, "i"},   {9, "o"},   {10, "o"},  {24, "ji"},
    {34, "ji"}, {26, "zu"}, {37, "zu"}, {35, ""},  {23, "shi"}, {33, "chi"}, {36, "tsu"},
    {67, "ya"}, {68, "ya"}, {69, "yu"}, {70, "yu"}, {71, "yo"}, {72, "yo"}, {78, "wa"},
    {79, "wa"}, {80, "i"},  {81, "e"},  {82, "o"},  {83, "n"},  {84, "va"},
};

TEST(IntToString, GivesTheRowsRomaji) {
  for (auto [row, romaji] : kRows) EXPECT_EQ(kana::IntToString(row), romaji) << "row " << row;
}

TEST(IntToString, RowsOutsideTheTableAreEmpty) {
  EXPECT_EQ(kana::IntToString(0), "");
  EXPECT_EQ(kana::IntToString(85), "");
  EXPECT_EQ(kana::IntToString(-1), "");
}

// The scan that picks the first row in ascending order finds the small kana, じ and ず.
TEST(SyllableRow, SmallestRowWinsWhereRowsShareARomaji) {
  constexpr RowCase kFirst[] = {{1, "a"},   {3, "i"},   {7, "e"},   {9, "o"},  {24, "ji"},
                                {26, "zu"}, {67, "ya"}, {69, "yu"}, {71, "yo"}, {78, "wa"}};
  for (auto [row, romaji] : kFirst) EXPECT_EQ(kana::SyllableRow(romaji), row) << romaji;
  EXPECT_EQ(kana::SyllableRow(""), 0);  // っ's empty row never matches
  EXPECT_EQ(kana::SyllableRow("wo"), 0);
  EXPECT_EQ(kana::SyllableRow("va"), 84);
}

// The lookup used by RomaToHira against a plain scan of IntToString written out here.
TEST(TwoLetterRow, EqualsAScanOfEveryRow) {
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      const std::string pair{a, b};
      int first = 0;
      for (int row = 1; row <= 84 && first == 0; ++row) {
        if (kana::IntToString(row) == pair) first = row;
      }
      EXPECT_EQ(kana::TwoLetterRow(a - 'a' + 1, b - 'a' + 1), first) << pair;
    }
  }
}

TEST(ThreeLetterRow, FindsShiChiTsuOnly) {
  EXPECT_EQ(kana::ThreeLetterRow(U's', U'h', U'i'), 23);
  EXPECT_EQ(kana::ThreeLetterRow(U'c', U'h', U'i'), 33);
  EXPECT_EQ(kana::ThreeLetterRow(U't', U's', U'u'), 36);
  EXPECT_EQ(kana::ThreeLetterRow(U's', U'h', U'a'), 0);
  EXPECT_EQ(kana::ThreeLetterRow(U'S', U'H', U'I'), 0);  // callers lower-case first
}

TEST(FromRoma, GivesTheLetterTable) {
  constexpr struct {
    char letter;
    int ordinal;
  } kLetters[] = {
      {'a', 2},  {'b', 51}, {'c', 33}, {'d', 34}, {'e', 8},  {'f', 53}, {'g', 14},
      {'h', 50}, {'i', 4},  {'j', 24}, {'k', 13}, {'l', 0},  {'m', 63}, {'n', 43},
      {'o', 10}, {'p', 52}, {'q', 0},  {'r', 74}, {'s', 23}, {'t', 33}, {'u', 6},
      {'v', 0},  {'w', 79}, {'x', 0},  {'y', 68}, {'z', 0},
  };
  for (auto [letter, ordinal] : kLetters) {
    EXPECT_EQ(kana::FromRoma(letter - 'a' + 1), ordinal) << letter;
  }
  EXPECT_EQ(kana::FromRoma(0), 0);
  EXPECT_EQ(kana::FromRoma(27), 0);
}

TEST(HiraganaOrdinal, NumbersTheHiraganaBlockOnly) {
  constexpr struct {
    char32_t c;
    int ordinal;
  } kChars[] = {
      {U'ぁ', 1},  {U'あ', 2},  {U'っ', 35},     {U'ゃ', 67},     {U'ゎ', 78},  {U'ん', 83},
      {U'\u3040', 0}, {U'ゔ', 0}, {U'〓', 0}, {U'a', 0}, {U'カ', 0}, {U'ｱ', 0}, {U'漢', 0},
  };
  for (auto [c, ordinal] : kChars) EXPECT_EQ(kana::HiraganaOrdinal(c), ordinal) << int(c);
}

TEST(KanaOfOrdinal, FillerBlockAndVu) {
  EXPECT_EQ(kana::KanaOfOrdinal(0), U'〓');
  EXPECT_EQ(kana::KanaOfOrdinal(1), U'ぁ');
  EXPECT_EQ(kana::KanaOfOrdinal(35), U'っ');
  EXPECT_EQ(kana::KanaOfOrdinal(83), U'ん');
  EXPECT_EQ(kana::KanaOfOrdinal(84), U'ゔ');
  for (int n = 1; n <= 83; ++n) EXPECT_EQ(kana::HiraganaOrdinal(kana::KanaOfOrdinal(n)), n);
}

TEST(LetterOrdinal, FoldsOnlyAsciiLetters) {
  constexpr struct {
    char32_t c;
    int ordinal;
  } kChars[] = {
      {U'a', 1}, {U'A', 1}, {U'z', 26}, {U'Z', 26}, {U'n', 14}, {U'N', 14},
      {U'@', 0}, {U'[', 0}, {U'`', 0},  {U'{', 0},  {U'0', 0},  {U' ', 0},
      {U'Ａ', 0}, {U'ａ', 0}, {U'É', 0}, {U'\u0161', 0}, {U'\u0141', 0}, {U'あ', 0},
  };
  for (auto [c, ordinal] : kChars) EXPECT_EQ(kana::LetterOrdinal(c), ordinal) << int(c);
}

}  // namespace
