#pragma once
// The spellings of the hepburn and ime styles as plain data: the rows that the reader matches
// and the rows that the writers write. kana/romaji_style.h says what each style does; a new
// spelling is a new row here.

#include <cstdint>
#include <string_view>

namespace kana::spellings {

// Which styles a row belongs to.
inline constexpr std::uint8_t kHepburn = 1;
inline constexpr std::uint8_t kIme = 2;
inline constexpr std::uint8_t kBoth = kHepburn | kIme;

// One spelling that the reader recognises: `spelling` (lower case; capitals are read as
// these) gives `kana`, and its last `reread` characters are read again as the start of what
// follows (kk gives っ and leaves the second k; nna gives ん and leaves na). The longest
// spelling that matches wins.
struct ReadRow {
  std::u32string_view spelling;
  std::u32string_view kana;
  std::uint8_t reread;
  std::uint8_t styles;
};

// Hepburn also reads every spelling here that ends in a vowel with that vowel long (ā ī ū ē ō
// or â î û ê ô, either case): the row's kana and the vowel's length, so that kō is こう and
// nnā leaves nā. The letters that some spelling doubles into っ are in kDoubled.
// clang-format off
inline constexpr ReadRow kReadRows[] = {
    // Vowels.
    {U"a", U"あ", 0, kBoth}, {U"i", U"い", 0, kBoth}, {U"u", U"う", 0, kBoth},
    {U"e", U"え", 0, kBoth}, {U"o", U"お", 0, kBoth},
    // k g
    {U"ka", U"か", 0, kBoth}, {U"ki", U"き", 0, kBoth}, {U"ku", U"く", 0, kBoth},
    {U"ke", U"け", 0, kBoth}, {U"ko", U"こ", 0, kBoth},
    {U"kya", U"きゃ", 0, kBoth}, {U"kyi", U"きぃ", 0, kBoth}, {U"kyu", U"きゅ", 0, kBoth},
    {U"kye", U"きぇ", 0, kBoth}, {U"kyo", U"きょ", 0, kBoth}, {U"kwa", U"くぁ", 0, kBoth},
    {U"ga", U"が", 0, kBoth}, {U"gi", U"ぎ", 0, kBoth}, {U"gu", U"ぐ", 0, kBoth},
    {U"ge", U"げ", 0, kBoth}, {U"go", U"ご", 0, kBoth},
    {U"gya", U"ぎゃ", 0, kBoth}, {U"gyi", U"ぎぃ", 0, kBoth}, {U"gyu", U"ぎゅ", 0, kBoth},
    {U"gye", U"ぎぇ", 0, kBoth}, {U"gyo", U"ぎょ", 0, kBoth}, {U"gwa", U"ぐぁ", 0, kBoth},
    // s z j: Hepburn shi ji, Kunrei si zi, sya zya jya.
    {U"sa", U"さ", 0, kBoth}, {U"si", U"し", 0, kBoth}, {U"su", U"す", 0, kBoth},
    {U"se", U"せ", 0, kBoth}, {U"so", U"そ", 0, kBoth},
    {U"sha", U"しゃ", 0, kBoth}, {U"shi", U"し", 0, kBoth}, {U"shu", U"しゅ", 0, kBoth},
    {U"she", U"しぇ", 0, kBoth}, {U"sho", U"しょ", 0, kBoth},
    {U"sya", U"しゃ", 0, kBoth}, {U"syi", U"しぃ", 0, kBoth}, {U"syu", U"しゅ", 0, kBoth},
    {U"sye", U"しぇ", 0, kBoth}, {U"syo", U"しょ", 0, kBoth},
    {U"za", U"ざ", 0, kBoth}, {U"zi", U"じ", 0, kBoth}, {U"zu", U"ず", 0, kBoth},
    {U"ze", U"ぜ", 0, kBoth}, {U"zo", U"ぞ", 0, kBoth},
    {U"zya", U"じゃ", 0, kBoth}, {U"zyi", U"じぃ", 0, kBoth}, {U"zyu", U"じゅ", 0, kBoth},
    {U"zye", U"じぇ", 0, kBoth}, {U"zyo", U"じょ", 0, kBoth},
    {U"ja", U"じゃ", 0, kBoth}, {U"ji", U"じ", 0, kBoth}, {U"ju", U"じゅ", 0, kBoth},
    {U"je", U"じぇ", 0, kBoth}, {U"jo", U"じょ", 0, kBoth},
    {U"jya", U"じゃ", 0, kBoth}, {U"jyi", U"じぃ", 0, kBoth}, {U"jyu", U"じゅ", 0, kBoth},
    {U"jye", U"じぇ", 0, kBoth}, {U"jyo", U"じょ", 0, kBoth},
    // t c d: ti tu di du are loanword syllables in Hepburn, ち つ ぢ づ to an input method.
    {U"ta", U"た", 0, kBoth}, {U"te", U"て", 0, kBoth}, {U"to", U"と", 0, kBoth},
    {U"ti", U"てぃ", 0, kHepburn}, {U"tu", U"とぅ", 0, kHepburn},
    {U"ti", U"ち", 0, kIme}, {U"tu", U"つ", 0, kIme},
    {U"tsa", U"つぁ", 0, kBoth}, {U"tsi", U"つぃ", 0, kBoth}, {U"tsu", U"つ", 0, kBoth},
    {U"tse", U"つぇ", 0, kBoth}, {U"tso", U"つぉ", 0, kBoth},
    {U"tya", U"ちゃ", 0, kBoth}, {U"tyi", U"ちぃ", 0, kBoth}, {U"tyu", U"ちゅ", 0, kBoth},
    {U"tye", U"ちぇ", 0, kBoth}, {U"tyo", U"ちょ", 0, kBoth},
    {U"tha", U"てゃ", 0, kBoth}, {U"thi", U"てぃ", 0, kBoth}, {U"thu", U"てゅ", 0, kBoth},
    {U"the", U"てぇ", 0, kBoth}, {U"tho", U"てょ", 0, kBoth},
    {U"twa", U"とぁ", 0, kBoth}, {U"twi", U"とぃ", 0, kBoth}, {U"twu", U"とぅ", 0, kBoth},
    {U"twe", U"とぇ", 0, kBoth}, {U"two", U"とぉ", 0, kBoth},
    {U"tch", U"っ", 2, kBoth},
    {U"ca", U"か", 0, kBoth}, {U"ci", U"し", 0, kBoth}, {U"cu", U"く", 0, kBoth},
    {U"ce", U"せ", 0, kBoth}, {U"co", U"こ", 0, kBoth},
    {U"cha", U"ちゃ", 0, kBoth}, {U"chi", U"ち", 0, kBoth}, {U"chu", U"ちゅ", 0, kBoth},
    {U"che", U"ちぇ", 0, kBoth}, {U"cho", U"ちょ", 0, kBoth},
    {U"cya", U"ちゃ", 0, kBoth}, {U"cyi", U"ちぃ", 0, kBoth}, {U"cyu", U"ちゅ", 0, kBoth},
    {U"cye", U"ちぇ", 0, kBoth}, {U"cyo", U"ちょ", 0, kBoth},
    {U"da", U"だ", 0, kBoth}, {U"de", U"で", 0, kBoth}, {U"do", U"ど", 0, kBoth},
    {U"di", U"でぃ", 0, kHepburn}, {U"du", U"どぅ", 0, kHepburn},
    {U"di", U"ぢ", 0, kIme}, {U"du", U"づ", 0, kIme},
    {U"dya", U"ぢゃ", 0, kBoth}, {U"dyi", U"ぢぃ", 0, kBoth}, {U"dyu", U"ぢゅ", 0, kBoth},
    {U"dye", U"ぢぇ", 0, kBoth}, {U"dyo", U"ぢょ", 0, kBoth},
    {U"dha", U"でゃ", 0, kBoth}, {U"dhi", U"でぃ", 0, kBoth}, {U"dhu", U"でゅ", 0, kBoth},
    {U"dhe", U"でぇ", 0, kBoth}, {U"dho", U"でょ", 0, kBoth},
    {U"dwa", U"どぁ", 0, kBoth}, {U"dwi", U"どぃ", 0, kBoth}, {U"dwu", U"どぅ", 0, kBoth},
    {U"dwe", U"どぇ", 0, kBoth}, {U"dwo", U"どぉ", 0, kBoth},
    // n: ん alone, before a consonant and at the end; nn and n' are ん; nn before a vowel or y
    // leaves its second n to start the next syllable (onna).
    {U"na", U"な", 0, kBoth}, {U"ni", U"に", 0, kBoth}, {U"nu", U"ぬ", 0, kBoth},
    {U"ne", U"ね", 0, kBoth}, {U"no", U"の", 0, kBoth},
    {U"nya", U"にゃ", 0, kBoth}, {U"nyi", U"にぃ", 0, kBoth}, {U"nyu", U"にゅ", 0, kBoth},
    {U"nye", U"にぇ", 0, kBoth}, {U"nyo", U"にょ", 0, kBoth},
    {U"n", U"ん", 0, kBoth}, {U"n'", U"ん", 0, kBoth},  // n’ reads as n'
    {U"nn", U"ん", 0, kBoth},
    {U"nna", U"ん", 2, kBoth}, {U"nni", U"ん", 2, kBoth}, {U"nnu", U"ん", 2, kBoth},
    {U"nne", U"ん", 2, kBoth}, {U"nno", U"ん", 2, kBoth}, {U"nny", U"ん", 2, kBoth},
    // h f b p
    {U"ha", U"は", 0, kBoth}, {U"hi", U"ひ", 0, kBoth}, {U"hu", U"ふ", 0, kBoth},
    {U"he", U"へ", 0, kBoth}, {U"ho", U"ほ", 0, kBoth},
    {U"hya", U"ひゃ", 0, kBoth}, {U"hyi", U"ひぃ", 0, kBoth}, {U"hyu", U"ひゅ", 0, kBoth},
    {U"hye", U"ひぇ", 0, kBoth}, {U"hyo", U"ひょ", 0, kBoth},
    {U"fa", U"ふぁ", 0, kBoth}, {U"fi", U"ふぃ", 0, kBoth}, {U"fu", U"ふ", 0, kBoth},
    {U"fe", U"ふぇ", 0, kBoth}, {U"fo", U"ふぉ", 0, kBoth},
    {U"fya", U"ふゃ", 0, kBoth}, {U"fyi", U"ふぃ", 0, kBoth}, {U"fyu", U"ふゅ", 0, kBoth},
    {U"fye", U"ふぇ", 0, kBoth}, {U"fyo", U"ふょ", 0, kBoth},
    {U"ba", U"ば", 0, kBoth}, {U"bi", U"び", 0, kBoth}, {U"bu", U"ぶ", 0, kBoth},
    {U"be", U"べ", 0, kBoth}, {U"bo", U"ぼ", 0, kBoth},
    {U"bya", U"びゃ", 0, kBoth}, {U"byi", U"びぃ", 0, kBoth}, {U"byu", U"びゅ", 0, kBoth},
    {U"bye", U"びぇ", 0, kBoth}, {U"byo", U"びょ", 0, kBoth},
    {U"pa", U"ぱ", 0, kBoth}, {U"pi", U"ぴ", 0, kBoth}, {U"pu", U"ぷ", 0, kBoth},
    {U"pe", U"ぺ", 0, kBoth}, {U"po", U"ぽ", 0, kBoth},
    {U"pya", U"ぴゃ", 0, kBoth}, {U"pyi", U"ぴぃ", 0, kBoth}, {U"pyu", U"ぴゅ", 0, kBoth},
    {U"pye", U"ぴぇ", 0, kBoth}, {U"pyo", U"ぴょ", 0, kBoth},
    // m: ん before b and p (shimbun); mm is ん in Hepburn (ammari), っ to an input method.
    {U"ma", U"ま", 0, kBoth}, {U"mi", U"み", 0, kBoth}, {U"mu", U"む", 0, kBoth},
    {U"me", U"め", 0, kBoth}, {U"mo", U"も", 0, kBoth},
    {U"mya", U"みゃ", 0, kBoth}, {U"myi", U"みぃ", 0, kBoth}, {U"myu", U"みゅ", 0, kBoth},
    {U"mye", U"みぇ", 0, kBoth}, {U"myo", U"みょ", 0, kBoth},
    {U"mb", U"ん", 1, kBoth}, {U"mp", U"ん", 1, kBoth},
    {U"mm", U"ん", 1, kHepburn}, {U"mm", U"っ", 1, kIme},
    // y r
    {U"ya", U"や", 0, kBoth}, {U"yi", U"い", 0, kBoth}, {U"yu", U"ゆ", 0, kBoth},
    {U"ye", U"いぇ", 0, kBoth}, {U"yo", U"よ", 0, kBoth},
    {U"ra", U"ら", 0, kBoth}, {U"ri", U"り", 0, kBoth}, {U"ru", U"る", 0, kBoth},
    {U"re", U"れ", 0, kBoth}, {U"ro", U"ろ", 0, kBoth},
    {U"rya", U"りゃ", 0, kBoth}, {U"ryi", U"りぃ", 0, kBoth}, {U"ryu", U"りゅ", 0, kBoth},
    {U"rye", U"りぇ", 0, kBoth}, {U"ryo", U"りょ", 0, kBoth},
    // w v q
    {U"wa", U"わ", 0, kBoth}, {U"wi", U"うぃ", 0, kBoth}, {U"wu", U"う", 0, kBoth},
    {U"we", U"うぇ", 0, kBoth}, {U"wo", U"を", 0, kBoth},
    {U"wha", U"うぁ", 0, kBoth}, {U"whi", U"うぃ", 0, kBoth}, {U"whu", U"う", 0, kBoth},
    {U"whe", U"うぇ", 0, kBoth}, {U"who", U"うぉ", 0, kBoth},
    {U"wyi", U"ゐ", 0, kBoth}, {U"wye", U"ゑ", 0, kBoth},
    {U"va", U"ゔぁ", 0, kBoth}, {U"vi", U"ゔぃ", 0, kBoth}, {U"vu", U"ゔ", 0, kBoth},
    {U"ve", U"ゔぇ", 0, kBoth}, {U"vo", U"ゔぉ", 0, kBoth},
    {U"vya", U"ゔゃ", 0, kBoth}, {U"vyi", U"ゔぃ", 0, kBoth}, {U"vyu", U"ゔゅ", 0, kBoth},
    {U"vye", U"ゔぇ", 0, kBoth}, {U"vyo", U"ゔょ", 0, kBoth},
    {U"qa", U"くぁ", 0, kBoth}, {U"qi", U"くぃ", 0, kBoth}, {U"qu", U"く", 0, kBoth},
    {U"qe", U"くぇ", 0, kBoth}, {U"qo", U"くぉ", 0, kBoth},
    // Small kana, with x or l.
    {U"xa", U"ぁ", 0, kBoth}, {U"xi", U"ぃ", 0, kBoth}, {U"xu", U"ぅ", 0, kBoth},
    {U"xe", U"ぇ", 0, kBoth}, {U"xo", U"ぉ", 0, kBoth},
    {U"xyi", U"ぃ", 0, kBoth}, {U"xye", U"ぇ", 0, kBoth},
    {U"xya", U"ゃ", 0, kBoth}, {U"xyu", U"ゅ", 0, kBoth}, {U"xyo", U"ょ", 0, kBoth},
    {U"xtu", U"っ", 0, kBoth}, {U"xtsu", U"っ", 0, kBoth}, {U"xwa", U"ゎ", 0, kBoth},
    {U"xka", U"ゕ", 0, kBoth}, {U"xke", U"ゖ", 0, kBoth},
    {U"la", U"ぁ", 0, kBoth}, {U"li", U"ぃ", 0, kBoth}, {U"lu", U"ぅ", 0, kBoth},
    {U"le", U"ぇ", 0, kBoth}, {U"lo", U"ぉ", 0, kBoth},
    {U"lyi", U"ぃ", 0, kBoth}, {U"lye", U"ぇ", 0, kBoth},
    {U"lya", U"ゃ", 0, kBoth}, {U"lyu", U"ゅ", 0, kBoth}, {U"lyo", U"ょ", 0, kBoth},
    {U"ltu", U"っ", 0, kBoth}, {U"ltsu", U"っ", 0, kBoth}, {U"lwa", U"ゎ", 0, kBoth},
    {U"lka", U"ゕ", 0, kBoth}, {U"lke", U"ゖ", 0, kBoth},
    // The marks an input method types from the keyboard's punctuation.
    {U"-", U"ー", 0, kIme}, {U".", U"。", 0, kIme}, {U",", U"、", 0, kIme},
    {U"[", U"「", 0, kIme}, {U"]", U"」", 0, kIme}, {U"~", U"〜", 0, kIme},
};
// clang-format on

// A consonant typed twice gives っ and leaves the second to start the syllable (kka, xxa).
// n never doubles, and mm has rows of its own above.
inline constexpr std::u32string_view kDoubled = U"bcdfghjklpqrstvwxyz";

// One spelling that the writers use: `kana` (one hiragana, or a kana and the small kana
// after it that make one syllable) is written `spelling` in the `styles`; a style with no row
// for a pair writes it as its two kana one by one. っ and ん have no spelling of their own:
// how they are written depends on what follows them (StyleRow).
struct WriteRow {
  std::u32string_view kana;
  std::u32string_view spelling;
  std::uint8_t styles;
};

// clang-format off
inline constexpr WriteRow kWriteRows[] = {
    // Every hiragana ぁ … ゖ but っ and ん, in code-point order. Small kana alone: their own
    // sound in Hepburn, x and their sound for an input method.
    {U"ぁ", U"a", kHepburn}, {U"ぁ", U"xa", kIme}, {U"あ", U"a", kBoth}, {U"ぃ", U"i", kHepburn},
    {U"ぃ", U"xi", kIme}, {U"い", U"i", kBoth},
    {U"ぅ", U"u", kHepburn}, {U"ぅ", U"xu", kIme}, {U"う", U"u", kBoth}, {U"ぇ", U"e", kHepburn},
    {U"ぇ", U"xe", kIme}, {U"え", U"e", kBoth},
    {U"ぉ", U"o", kHepburn}, {U"ぉ", U"xo", kIme}, {U"お", U"o", kBoth},
    {U"か", U"ka", kBoth}, {U"が", U"ga", kBoth}, {U"き", U"ki", kBoth}, {U"ぎ", U"gi", kBoth},
    {U"く", U"ku", kBoth}, {U"ぐ", U"gu", kBoth}, {U"け", U"ke", kBoth}, {U"げ", U"ge", kBoth},
    {U"こ", U"ko", kBoth}, {U"ご", U"go", kBoth},
    {U"さ", U"sa", kBoth}, {U"ざ", U"za", kBoth}, {U"し", U"shi", kBoth}, {U"じ", U"ji", kBoth},
    {U"す", U"su", kBoth}, {U"ず", U"zu", kBoth}, {U"せ", U"se", kBoth}, {U"ぜ", U"ze", kBoth},
    {U"そ", U"so", kBoth}, {U"ぞ", U"zo", kBoth},
    {U"た", U"ta", kBoth}, {U"だ", U"da", kBoth}, {U"ち", U"chi", kBoth}, {U"ぢ", U"ji", kHepburn},
    {U"ぢ", U"di", kIme},
    {U"つ", U"tsu", kBoth}, {U"づ", U"zu", kHepburn}, {U"づ", U"du", kIme}, {U"て", U"te", kBoth},
    {U"で", U"de", kBoth},
    {U"と", U"to", kBoth}, {U"ど", U"do", kBoth},
    {U"な", U"na", kBoth}, {U"に", U"ni", kBoth}, {U"ぬ", U"nu", kBoth}, {U"ね", U"ne", kBoth},
    {U"の", U"no", kBoth},
    {U"は", U"ha", kBoth}, {U"ば", U"ba", kBoth}, {U"ぱ", U"pa", kBoth}, {U"ひ", U"hi", kBoth},
    {U"び", U"bi", kBoth}, {U"ぴ", U"pi", kBoth}, {U"ふ", U"fu", kBoth}, {U"ぶ", U"bu", kBoth},
    {U"ぷ", U"pu", kBoth}, {U"へ", U"he", kBoth}, {U"べ", U"be", kBoth}, {U"ぺ", U"pe", kBoth},
    {U"ほ", U"ho", kBoth}, {U"ぼ", U"bo", kBoth}, {U"ぽ", U"po", kBoth},
    {U"ま", U"ma", kBoth}, {U"み", U"mi", kBoth}, {U"む", U"mu", kBoth}, {U"め", U"me", kBoth},
    {U"も", U"mo", kBoth},
    {U"ゃ", U"ya", kHepburn}, {U"ゃ", U"xya", kIme}, {U"や", U"ya", kBoth}, {U"ゅ", U"yu", kHepburn},
    {U"ゅ", U"xyu", kIme}, {U"ゆ", U"yu", kBoth},
    {U"ょ", U"yo", kHepburn}, {U"ょ", U"xyo", kIme}, {U"よ", U"yo", kBoth},
    {U"ら", U"ra", kBoth}, {U"り", U"ri", kBoth}, {U"る", U"ru", kBoth}, {U"れ", U"re", kBoth},
    {U"ろ", U"ro", kBoth},
    {U"ゎ", U"wa", kHepburn}, {U"ゎ", U"xwa", kIme}, {U"わ", U"wa", kBoth}, {U"ゐ", U"i", kHepburn},
    {U"ゐ", U"wyi", kIme}, {U"ゑ", U"e", kHepburn}, {U"ゑ", U"wye", kIme},
    {U"を", U"o", kHepburn}, {U"を", U"wo", kIme}, {U"ゔ", U"vu", kBoth}, {U"ゕ", U"ka", kHepburn},
    {U"ゕ", U"xka", kIme}, {U"ゖ", U"ke", kHepburn}, {U"ゖ", U"xke", kIme},

    // A consonant + i kana and a small ゃ ゅ ょ.
    {U"きゃ", U"kya", kBoth}, {U"きゅ", U"kyu", kBoth}, {U"きょ", U"kyo", kBoth},
    {U"ぎゃ", U"gya", kBoth}, {U"ぎゅ", U"gyu", kBoth}, {U"ぎょ", U"gyo", kBoth},
    {U"しゃ", U"sha", kBoth}, {U"しゅ", U"shu", kBoth}, {U"しょ", U"sho", kBoth},
    {U"じゃ", U"ja", kBoth}, {U"じゅ", U"ju", kBoth}, {U"じょ", U"jo", kBoth},
    {U"ちゃ", U"cha", kBoth}, {U"ちゅ", U"chu", kBoth}, {U"ちょ", U"cho", kBoth},
    {U"ぢゃ", U"ja", kHepburn}, {U"ぢゃ", U"dya", kIme}, {U"ぢゅ", U"ju", kHepburn},
    {U"ぢゅ", U"dyu", kIme}, {U"ぢょ", U"jo", kHepburn}, {U"ぢょ", U"dyo", kIme},
    {U"にゃ", U"nya", kBoth}, {U"にゅ", U"nyu", kBoth}, {U"にょ", U"nyo", kBoth},
    {U"ひゃ", U"hya", kBoth}, {U"ひゅ", U"hyu", kBoth}, {U"ひょ", U"hyo", kBoth},
    {U"びゃ", U"bya", kBoth}, {U"びゅ", U"byu", kBoth}, {U"びょ", U"byo", kBoth},
    {U"ぴゃ", U"pya", kBoth}, {U"ぴゅ", U"pyu", kBoth}, {U"ぴょ", U"pyo", kBoth},
    {U"みゃ", U"mya", kBoth}, {U"みゅ", U"myu", kBoth}, {U"みょ", U"myo", kBoth},
    {U"りゃ", U"rya", kBoth}, {U"りゅ", U"ryu", kBoth}, {U"りょ", U"ryo", kBoth},
    {U"ゔゃ", U"vya", kBoth}, {U"ゔゅ", U"vyu", kBoth}, {U"ゔょ", U"vyo", kBoth},
    {U"ふゃ", U"fya", kBoth}, {U"ふゅ", U"fyu", kBoth}, {U"ふょ", U"fyo", kBoth},
    {U"てゅ", U"tyu", kHepburn}, {U"てゅ", U"thu", kIme}, {U"でゅ", U"dyu", kHepburn},
    {U"でゅ", U"dhu", kIme},

    // Loanword syllables made with a small vowel.
    {U"ふぁ", U"fa", kBoth}, {U"ふぃ", U"fi", kBoth}, {U"ふぇ", U"fe", kBoth},
    {U"ふぉ", U"fo", kBoth},
    {U"てぃ", U"ti", kHepburn}, {U"てぃ", U"thi", kIme}, {U"でぃ", U"di", kHepburn},
    {U"でぃ", U"dhi", kIme}, {U"とぅ", U"tu", kHepburn}, {U"とぅ", U"twu", kIme},
    {U"どぅ", U"du", kHepburn}, {U"どぅ", U"dwu", kIme},
    {U"ちぇ", U"che", kBoth}, {U"しぇ", U"she", kBoth}, {U"じぇ", U"je", kBoth},
    {U"いぇ", U"ye", kBoth},
    {U"うぃ", U"wi", kBoth}, {U"うぇ", U"we", kBoth}, {U"うぉ", U"wo", kHepburn}, {U"うぉ", U"who", kIme},
    {U"うぁ", U"wha", kIme},
    {U"ゔぁ", U"va", kBoth}, {U"ゔぃ", U"vi", kBoth}, {U"ゔぇ", U"ve", kBoth},
    {U"ゔぉ", U"vo", kBoth},
    {U"つぁ", U"tsa", kBoth}, {U"つぃ", U"tsi", kBoth}, {U"つぇ", U"tse", kBoth},
    {U"つぉ", U"tso", kBoth},
    {U"くぁ", U"kwa", kBoth}, {U"ぐぁ", U"gwa", kBoth},
    {U"くぃ", U"qi", kIme}, {U"くぇ", U"qe", kIme}, {U"くぉ", U"qo", kIme},
};
// clang-format on

// What a style does where its spellings alone do not decide, one row per style. Every field
// is data that the tables of kana/styles/romaji_tables.h are built from; the readers and
// writers never ask which style they run.
struct StyleRow {
  std::uint8_t rows;  // the style's bit in kReadRows and kWriteRows
  // The macron and circumflex vowels that the reader takes as a vowel and its length (all of
  // ā ī ū ē ō â î û ê ô in either case, or none).
  std::u32string_view long_vowels_read;
  // ん: `n_apart` before these first letters of what follows, `n_doubled` before these, n'
  // elsewhere n; at the end of the text `n_at_end`.
  std::u32string_view n_apart_before;
  std::u32string_view n_doubled_before;
  std::u32string_view n_at_end;
  // っ doubles the consonant that follows, except n and these; a pair "ct" writes t before
  // a c (matcha); with nothing to double it is `small_tsu_alone`.
  std::u32string_view small_tsu_keeps;
  std::u32string_view small_tsu_pairs;
  std::u32string_view small_tsu_alone;
  // Marks written as a key: each mark followed by its key ("。." writes 。 as a full stop).
  std::u32string_view marks;
  // The long vowels written for a ー after a vowel and for the merged pairs, in the order
  // a i u e o; none: ー is a hyphen and no pair merges.
  std::u32string_view long_vowels;
  // The vowel pairs written as one long vowel: each vowel letter followed by the vowel kana
  // that lengthens it ("oう" writes こう kō).
  std::u32string_view merged;
};

// clang-format off
inline constexpr StyleRow kHepburnRow = {
    kHepburn, U"āīūēōĀĪŪĒŌâîûêôÂÎÛÊÔ",
    U"aiueoy'", U"", U"n",
    U"", U"ct", U"'",
    U"",
    U"āīūēō", U"oうoおuうaあeえ"};
inline constexpr StyleRow kImeRow = {
    kIme, U"",
    U"aiueoy", U"n'’", U"nn",
    U"xl", U"", U"xtsu",
    U"。.、,「[」]〜~",
    U"", U""};
// Hepburn for a pronunciation whose long vowels are already marked with ー: no pair merges.
inline constexpr StyleRow kPronunciationRow = {
    kHepburn, U"āīūēōĀĪŪĒŌâîûêôÂÎÛÊÔ",
    U"aiueoy'", U"", U"n",
    U"", U"ct", U"'",
    U"",
    U"āīūēō", U""};
// clang-format on

}  // namespace kana::spellings
