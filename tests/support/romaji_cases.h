#pragma once
// Tables of cases for the romaji styles: a fixture for each style, direction and script whose
// rows are a text and what that style makes of it (Case, tests/support/text_cases.h).
//   class KunreiWrite : public orv_test::RomajiWrite<RomajiStyle::Kunrei> {};
//   TEST_P(KunreiWrite, Writes) { Check(); }
//   ORV_ROWS(KunreiWrite, Syllables, {"SiTiTu", U"し ち つ", U"si ti tu"}, …);

#include <gtest/gtest.h>

#include "kana/styles/romaji_style.h"
#include "tests/support/text_cases.h"

namespace orv_test {

// A row's hiragana, written as romaji in kStyle, is its `out`.
template <kana::RomajiStyle kStyle>
class RomajiWrite : public testing::TestWithParam<Case> {
 protected:
  void Check() const {
    EXPECT_EQ(Utf8(kana::WriteRomaji(GetParam().in, kStyle)), Utf8(GetParam().out));
  }
};

// A row's romaji, read in kStyle to kTo, is its `out`.
template <kana::RomajiStyle kStyle, kana::KanaScript kTo = kana::KanaScript::Hiragana>
class RomajiRead : public testing::TestWithParam<Case> {
 protected:
  void Check() const {
    EXPECT_EQ(Utf8(kana::ReadRomaji(GetParam().in, kStyle, kTo)), Utf8(GetParam().out));
  }
};

}  // namespace orv_test
