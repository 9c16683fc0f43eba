/*
 * Checks ToKatakana and ToHiragana against tables written out glyph by glyph. The two full-width
 * blocks are mapped in both directions, as a whole and one kana at a time, and further rows hold
 * characters that must pass through. Half-width kana are read by ToHiragana alone, which also
 * joins them with a following voicing mark, so they have tables of their own. The last suite
 * shifts such pairs through the text to show that their position does not matter.
 */
#include "kana/mapping/kana_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/text_cases.h"

namespace {

using orv_test::Utf8;

// The whole hiragana block U+3041–U+3096 and its iteration marks, and the katakana of the
// same sounds, glyph by glyph.
constexpr std::u32string_view kHiragana =
    U"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとど"
    U"なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん"
    U"ゔゕゖゝゞ";
// Index i here is the partner of index i in kHiragana. A kana added to one table needs its
// counterpart at the same place in the other, or every later pair is compared wrongly.
constexpr std::u32string_view kKatakana =
    U"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトド"
    U"ナニヌネノハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲン"
    U"ヴヵヶヽヾ";

TEST(KanaMapping, EveryKanaOfBothBlocks) {
  // 0x3096 - 0x3041 + 1 is 86 kana, and ゝ and ゞ make 88. Counting against the code points catches
  // a glyph left out of both tables, which comparing their sizes alone would miss.
  ASSERT_EQ(kHiragana.size(), std::size_t{0x3096 - 0x3041 + 1 + 2});
  ASSERT_EQ(kKatakana.size(), kHiragana.size());
  EXPECT_EQ(Utf8(kana::ToKatakana(kHiragana)), Utf8(kKatakana));
  EXPECT_EQ(Utf8(kana::ToHiragana(kKatakana)), Utf8(kHiragana));
}

// A text of one character cannot fill a group of several, and a failure here names the kana that
// went wrong.
TEST(KanaMapping, EachKanaAlone) {
  for (std::size_t i = 0; i < kHiragana.size(); ++i) {
    const std::u32string_view hira = kHiragana.substr(i, 1);
    const std::u32string_view kata = kKatakana.substr(i, 1);
    EXPECT_EQ(kana::ToKatakana(hira), kata) << Utf8(hira);
    EXPECT_EQ(kana::ToHiragana(kata), hira) << Utf8(kata);
  }
}

using orv_test::Case;
using orv_test::CaseName;

class ToKatakanaRows : public testing::TestWithParam<Case> {};
TEST_P(ToKatakanaRows, Maps) {
  EXPECT_EQ(Utf8(kana::ToKatakana(GetParam().in)), Utf8(GetParam().out));
}

class ToHiraganaRows : public testing::TestWithParam<Case> {};
TEST_P(ToHiraganaRows, Maps) {
  EXPECT_EQ(Utf8(kana::ToHiragana(GetParam().in)), Utf8(GetParam().out));
}

// Characters ToKatakana must leave as they are.
constexpr Case kKatakanaLeavesAlone[] = {
    {"empty", U"", U""},
    {"katakana", U"カタカナヴヽ", U"カタカナヴヽ"},
    {"ascii", U"Tokyo 1-2\n\t!", U"Tokyo 1-2\n\t!"},
    {"long_vowel_and_dot", U"ー・", U"ー・"},
    {"unassigned_around_block", U"\u3040\u3097\u3098", U"\u3040\u3097\u3098"},
    {"voicing_marks", U"\u3099\u309A゛゜", U"\u3099\u309A゛゜"},
    {"yori_ligature", U"ゟ", U"ゟ"},
    {"half_width", U"ｶﾞｱ", U"ｶﾞｱ"},
    {"kanji_punctuation", U"漢字。「」〓", U"漢字。「」〓"},
    {"emoji_and_fullwidth", U"😀Ａ１", U"😀Ａ１"},
    {"mixed", U"ひらがな カタカナ abc 123", U"ヒラガナ カタカナ abc 123"},
};

// The half_width row shows that ToKatakana neither widens nor composes: ｶﾞｱ stays three
// characters. In the mixed row only ひらがな changes, and the text around it stays.
INSTANTIATE_TEST_SUITE_P(ToKatakanaLeavesOtherCharacters, ToKatakanaRows,
                         testing::ValuesIn(kKatakanaLeavesAlone), CaseName);

// Characters ToHiragana must leave as they are, those without hiragana among them.
constexpr Case kHiraganaLeavesAlone[] = {
    {"empty", U"", U""},
    {"hiragana", U"ひらがなゔゝ", U"ひらがなゔゝ"},
    {"no_hiragana_of_their_own", U"ヷヸヹヺ", U"ヷヸヹヺ"},
    {"long_vowel_dot_and_digraph", U"ー・ヿ゠", U"ー・ヿ゠"},
    {"ascii", U"Tokyo 1-2\n\t!", U"Tokyo 1-2\n\t!"},
    {"half_width_punctuation", U"｡｢｣､･", U"｡｢｣､･"},
    {"kanji_punctuation", U"漢字。〓", U"漢字。〓"},
    {"emoji_and_fullwidth", U"😀Ａ１", U"😀Ａ１"},
    {"mixed", U"カタカナ ひらがな タワー abc", U"かたかな ひらがな たわー abc"},
};

// In the mixed row タワー becomes たわー: the long vowel mark has no hiragana form and is kept between
// or after mapped kana.
INSTANTIATE_TEST_SUITE_P(ToHiraganaLeavesOtherCharacters, ToHiraganaRows,
                         testing::ValuesIn(kHiraganaLeavesAlone), CaseName);

TEST(KanaMapping, EveryHalfWidthKanaWithoutMarks) {
  constexpr std::u32string_view kHalfWidth =
      U"ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ";
  // 0xFF9D - 0xFF66 + 1 is 56, the range from ｦ to ﾝ, which stops just before the marks ﾞ and ﾟ.
  // The expected text follows code point order, so を and the small kana come before あ, and ｰ
  // widens to ー.
  ASSERT_EQ(kHalfWidth.size(), std::size_t{0xFF9D - 0xFF66 + 1});
  EXPECT_EQ(Utf8(kana::ToHiragana(kHalfWidth)),
            Utf8(U"をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねの"
                 U"はひふへほまみむめもやゆよらりるれろわん"));
}

// A ﾞ or ﾟ after a half-width kana composes where the voiced or semi-voiced kana exists
// and otherwise stays as it is.
constexpr Case kHalfWidthMarks[] = {
    {"voiced_k_s_t_h", U"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ",
     U"がぎぐげござじずぜぞだぢづでどばびぶべぼ"},
    {"voiced_u", U"ｳﾞ", U"ゔ"},
    {"semi_voiced_h", U"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", U"ぱぴぷぺぽ"},
    {"word", U"ｶﾞｯｺｳ ﾊﾟﾝ", U"がっこう ぱん"},
    {"no_voiced_wa", U"ﾜﾞ", U"わﾞ"},
    {"no_voiced_wo", U"ｦﾞ", U"をﾞ"},
    {"no_voiced_vowel", U"ｱﾞ", U"あﾞ"},
    {"no_semi_voiced_ka", U"ｶﾟ", U"かﾟ"},
    {"no_semi_voiced_u", U"ｳﾟ", U"うﾟ"},
    {"no_voiced_small_tsu", U"ｯﾞ", U"っﾞ"},
    {"second_mark_stays", U"ｶﾞﾞ", U"がﾞ"},
    {"mark_alone", U"ﾞﾟ", U"ﾞﾟ"},
    {"mark_after_blank", U"ｶ ﾞ", U"か ﾞ"},
    {"mark_after_fullwidth_kana", U"カﾞ", U"かﾞ"},
    {"fullwidth_mark_not_composed", U"ｶ゛", U"か゛"},
    {"combining_mark_not_composed", U"ｶ\u3099", U"か\u3099"},
    {"kana_at_end", U"ｱｶ", U"あか"},
};

// Composing shortens the text: ｶﾞ is two characters and が one. A mark is used up once, so ｶﾞﾞ
// gives がﾞ, and it needs a half-width kana directly before it: カﾞ gives かﾞ, with the mark left
// over.
INSTANTIATE_TEST_SUITE_P(HalfWidthKanaWithMarks, ToHiraganaRows, testing::ValuesIn(kHalfWidthMarks),
                         CaseName);

// Blocks of kana are mapped several at a time; composing a mark must work wherever the
// kana and its mark fall among those blocks: after every length of padding from 0 to 11.
class MarksAfterPadding : public testing::TestWithParam<std::size_t> {};

// With a padding of 3, ｶ stands at index 3 and its mark at 4, on either side of a boundary between
// groups of four. ﾜﾞ, which must stay two characters, sits among pairs that compose, and the
// closing ｳﾞ puts a pair at the very end of the text.
TEST_P(MarksAfterPadding, ComposeAndMapAlike) {
  const std::size_t prefix = GetParam();
  const std::u32string pad(prefix, U'ア');
  const std::u32string pad_hira(prefix, U'あ');
  const std::u32string in = pad + U"ｶﾞｯﾊﾟﾜﾞﾎﾟ" + pad + U"ｳﾞ";
  const std::u32string out = pad_hira + U"がっぱわﾞぽ" + pad_hira + U"ゔ";
  EXPECT_EQ(Utf8(kana::ToHiragana(in)), Utf8(out));
  // The Latin letter between the iteration marks must stay as it is while its neighbours are
  // mapped.
  EXPECT_EQ(Utf8(kana::ToKatakana(pad_hira + U"ゝaゞ" + pad_hira)), Utf8(pad + U"ヽaヾ" + pad));
}

// Range leaves out its end value, so 12 itself is not run.
INSTANTIATE_TEST_SUITE_P(KanaMapping, MarksAfterPadding, testing::Range<std::size_t>(0, 12),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return "padding_" + std::to_string(info.param);
                         });

}  // namespace
