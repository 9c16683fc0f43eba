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
// after it that make one syllable) is written `hepburn` or `ime`; an empty spelling means
// that style writes the pair as its two kana one by one. っ and ん have no spelling of their
// own: how they are written depends on what follows them.
struct WriteRow {
  std::u32string_view kana;
  std::u32string_view hepburn;
  std::u32string_view ime;
};

// clang-format off
inline constexpr WriteRow kWriteRows[] = {
    // Every hiragana ぁ … ゖ but っ and ん, in code-point order. Small kana alone: their own
    // sound in Hepburn, x and their sound for an input method.
    {U"ぁ", U"a", U"xa"}, {U"あ", U"a", U"a"}, {U"ぃ", U"i", U"xi"}, {U"い", U"i", U"i"},
    {U"ぅ", U"u", U"xu"}, {U"う", U"u", U"u"}, {U"ぇ", U"e", U"xe"}, {U"え", U"e", U"e"},
    {U"ぉ", U"o", U"xo"}, {U"お", U"o", U"o"},
    {U"か", U"ka", U"ka"}, {U"が", U"ga", U"ga"}, {U"き", U"ki", U"ki"}, {U"ぎ", U"gi", U"gi"},
    {U"く", U"ku", U"ku"}, {U"ぐ", U"gu", U"gu"}, {U"け", U"ke", U"ke"}, {U"げ", U"ge", U"ge"},
    {U"こ", U"ko", U"ko"}, {U"ご", U"go", U"go"},
    {U"さ", U"sa", U"sa"}, {U"ざ", U"za", U"za"}, {U"し", U"shi", U"shi"}, {U"じ", U"ji", U"ji"},
    {U"す", U"su", U"su"}, {U"ず", U"zu", U"zu"}, {U"せ", U"se", U"se"}, {U"ぜ", U"ze", U"ze"},
    {U"そ", U"so", U"so"}, {U"ぞ", U"zo", U"zo"},
    {U"た", U"ta", U"ta"}, {U"だ", U"da", U"da"}, {U"ち", U"chi", U"chi"}, {U"ぢ", U"ji", U"di"},
    {U"つ", U"tsu", U"tsu"}, {U"づ", U"zu", U"du"}, {U"て", U"te", U"te"}, {U"で", U"de", U"de"},
    {U"と", U"to", U"to"}, {U"ど", U"do", U"do"},
    {U"な", U"na", U"na"}, {U"に", U"ni", U"ni"}, {U"ぬ", U"nu", U"nu"}, {U"ね", U"ne", U"ne"},
    {U"の", U"no", U"no"},
    {U"は", U"ha", U"ha"}, {U"ば", U"ba", U"ba"}, {U"ぱ", U"pa", U"pa"}, {U"ひ", U"hi", U"hi"},
    {U"び", U"bi", U"bi"}, {U"ぴ", U"pi", U"pi"}, {U"ふ", U"fu", U"fu"}, {U"ぶ", U"bu", U"bu"},
    {U"ぷ", U"pu", U"pu"}, {U"へ", U"he", U"he"}, {U"べ", U"be", U"be"}, {U"ぺ", U"pe", U"pe"},
    {U"ほ", U"ho", U"ho"}, {U"ぼ", U"bo", U"bo"}, {U"ぽ", U"po", U"po"},
    {U"ま", U"ma", U"ma"}, {U"み", U"mi", U"mi"}, {U"む", U"mu", U"mu"}, {U"め", U"me", U"me"},
    {U"も", U"mo", U"mo"},
    {U"ゃ", U"ya", U"xya"}, {U"や", U"ya", U"ya"}, {U"ゅ", U"yu", U"xyu"}, {U"ゆ", U"yu", U"yu"},
    {U"ょ", U"yo", U"xyo"}, {U"よ", U"yo", U"yo"},
    {U"ら", U"ra", U"ra"}, {U"り", U"ri", U"ri"}, {U"る", U"ru", U"ru"}, {U"れ", U"re", U"re"},
    {U"ろ", U"ro", U"ro"},
    {U"ゎ", U"wa", U"xwa"}, {U"わ", U"wa", U"wa"}, {U"ゐ", U"i", U"wyi"}, {U"ゑ", U"e", U"wye"},
    {U"を", U"o", U"wo"}, {U"ゔ", U"vu", U"vu"}, {U"ゕ", U"ka", U"xka"}, {U"ゖ", U"ke", U"xke"},

    // A consonant + i kana and a small ゃ ゅ ょ.
    {U"きゃ", U"kya", U"kya"}, {U"きゅ", U"kyu", U"kyu"}, {U"きょ", U"kyo", U"kyo"},
    {U"ぎゃ", U"gya", U"gya"}, {U"ぎゅ", U"gyu", U"gyu"}, {U"ぎょ", U"gyo", U"gyo"},
    {U"しゃ", U"sha", U"sha"}, {U"しゅ", U"shu", U"shu"}, {U"しょ", U"sho", U"sho"},
    {U"じゃ", U"ja", U"ja"}, {U"じゅ", U"ju", U"ju"}, {U"じょ", U"jo", U"jo"},
    {U"ちゃ", U"cha", U"cha"}, {U"ちゅ", U"chu", U"chu"}, {U"ちょ", U"cho", U"cho"},
    {U"ぢゃ", U"ja", U"dya"}, {U"ぢゅ", U"ju", U"dyu"}, {U"ぢょ", U"jo", U"dyo"},
    {U"にゃ", U"nya", U"nya"}, {U"にゅ", U"nyu", U"nyu"}, {U"にょ", U"nyo", U"nyo"},
    {U"ひゃ", U"hya", U"hya"}, {U"ひゅ", U"hyu", U"hyu"}, {U"ひょ", U"hyo", U"hyo"},
    {U"びゃ", U"bya", U"bya"}, {U"びゅ", U"byu", U"byu"}, {U"びょ", U"byo", U"byo"},
    {U"ぴゃ", U"pya", U"pya"}, {U"ぴゅ", U"pyu", U"pyu"}, {U"ぴょ", U"pyo", U"pyo"},
    {U"みゃ", U"mya", U"mya"}, {U"みゅ", U"myu", U"myu"}, {U"みょ", U"myo", U"myo"},
    {U"りゃ", U"rya", U"rya"}, {U"りゅ", U"ryu", U"ryu"}, {U"りょ", U"ryo", U"ryo"},
    {U"ゔゃ", U"vya", U"vya"}, {U"ゔゅ", U"vyu", U"vyu"}, {U"ゔょ", U"vyo", U"vyo"},
    {U"ふゃ", U"fya", U"fya"}, {U"ふゅ", U"fyu", U"fyu"}, {U"ふょ", U"fyo", U"fyo"},
    {U"てゅ", U"tyu", U"thu"}, {U"でゅ", U"dyu", U"dhu"},

    // Loanword syllables made with a small vowel.
    {U"ふぁ", U"fa", U"fa"}, {U"ふぃ", U"fi", U"fi"}, {U"ふぇ", U"fe", U"fe"},
    {U"ふぉ", U"fo", U"fo"},
    {U"てぃ", U"ti", U"thi"}, {U"でぃ", U"di", U"dhi"}, {U"とぅ", U"tu", U"twu"},
    {U"どぅ", U"du", U"dwu"},
    {U"ちぇ", U"che", U"che"}, {U"しぇ", U"she", U"she"}, {U"じぇ", U"je", U"je"},
    {U"いぇ", U"ye", U"ye"},
    {U"うぃ", U"wi", U"wi"}, {U"うぇ", U"we", U"we"}, {U"うぉ", U"wo", U"who"},
    {U"うぁ", U"", U"wha"},
    {U"ゔぁ", U"va", U"va"}, {U"ゔぃ", U"vi", U"vi"}, {U"ゔぇ", U"ve", U"ve"},
    {U"ゔぉ", U"vo", U"vo"},
    {U"つぁ", U"tsa", U"tsa"}, {U"つぃ", U"tsi", U"tsi"}, {U"つぇ", U"tse", U"tse"},
    {U"つぉ", U"tso", U"tso"},
    {U"くぁ", U"kwa", U"kwa"}, {U"ぐぁ", U"gwa", U"gwa"},
    {U"くぃ", U"", U"qi"}, {U"くぇ", U"", U"qe"}, {U"くぉ", U"", U"qo"},
};
// clang-format on

}  // namespace kana::spellings
