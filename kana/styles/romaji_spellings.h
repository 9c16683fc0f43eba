#pragma once
// The spellings of the romaji styles as plain data: the rows that the reader matches, the
// rows that the writers write, and each style's StyleRow. kana/styles/romaji_style.h says what
// each style does; a new spelling is a new row here, and a new style a bit, its rows, a
// StyleRow and a name.

#include <cstdint>
#include <string_view>

namespace kana::spellings {

// Which styles a row belongs to.
inline constexpr std::uint8_t kHepburn = 1;
inline constexpr std::uint8_t kIme = 2;
inline constexpr std::uint8_t kKunrei = 4;
inline constexpr std::uint8_t kNihon = 8;
inline constexpr std::uint8_t kPassport = 16;
inline constexpr std::uint8_t kHepburns = kHepburn | kPassport;  // Hepburn, with or without macrons
inline constexpr std::uint8_t kSchool = kKunrei | kNihon;        // Kunrei-shiki and Nihon-shiki
inline constexpr std::uint8_t kAll = kHepburns | kIme | kSchool;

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
    {U"a", U"あ", 0, kAll}, {U"i", U"い", 0, kAll}, {U"u", U"う", 0, kAll},
    {U"e", U"え", 0, kAll}, {U"o", U"お", 0, kAll},
    // k g
    {U"ka", U"か", 0, kAll}, {U"ki", U"き", 0, kAll}, {U"ku", U"く", 0, kAll},
    {U"ke", U"け", 0, kAll}, {U"ko", U"こ", 0, kAll},
    {U"kya", U"きゃ", 0, kAll}, {U"kyi", U"きぃ", 0, kAll}, {U"kyu", U"きゅ", 0, kAll},
    {U"kye", U"きぇ", 0, kAll}, {U"kyo", U"きょ", 0, kAll}, {U"kwa", U"くぁ", 0, kAll & ~kNihon},
    {U"ga", U"が", 0, kAll}, {U"gi", U"ぎ", 0, kAll}, {U"gu", U"ぐ", 0, kAll},
    {U"ge", U"げ", 0, kAll}, {U"go", U"ご", 0, kAll},
    {U"gya", U"ぎゃ", 0, kAll}, {U"gyi", U"ぎぃ", 0, kAll}, {U"gyu", U"ぎゅ", 0, kAll},
    {U"gye", U"ぎぇ", 0, kAll}, {U"gyo", U"ぎょ", 0, kAll}, {U"gwa", U"ぐぁ", 0, kAll & ~kNihon},
    // s z j: Hepburn shi ji, Kunrei si zi, sya zya jya.
    {U"sa", U"さ", 0, kAll}, {U"si", U"し", 0, kAll}, {U"su", U"す", 0, kAll},
    {U"se", U"せ", 0, kAll}, {U"so", U"そ", 0, kAll},
    {U"sha", U"しゃ", 0, kAll}, {U"shi", U"し", 0, kAll}, {U"shu", U"しゅ", 0, kAll},
    {U"she", U"しぇ", 0, kAll}, {U"sho", U"しょ", 0, kAll},
    {U"sya", U"しゃ", 0, kAll}, {U"syi", U"しぃ", 0, kAll}, {U"syu", U"しゅ", 0, kAll},
    {U"sye", U"しぇ", 0, kAll}, {U"syo", U"しょ", 0, kAll},
    {U"za", U"ざ", 0, kAll}, {U"zi", U"じ", 0, kAll}, {U"zu", U"ず", 0, kAll},
    {U"ze", U"ぜ", 0, kAll}, {U"zo", U"ぞ", 0, kAll},
    {U"zya", U"じゃ", 0, kAll}, {U"zyi", U"じぃ", 0, kAll}, {U"zyu", U"じゅ", 0, kAll},
    {U"zye", U"じぇ", 0, kAll}, {U"zyo", U"じょ", 0, kAll},
    {U"ja", U"じゃ", 0, kAll}, {U"ji", U"じ", 0, kAll}, {U"ju", U"じゅ", 0, kAll},
    {U"je", U"じぇ", 0, kAll}, {U"jo", U"じょ", 0, kAll},
    {U"jya", U"じゃ", 0, kAll}, {U"jyi", U"じぃ", 0, kAll}, {U"jyu", U"じゅ", 0, kAll},
    {U"jye", U"じぇ", 0, kAll}, {U"jyo", U"じょ", 0, kAll},
    // t c d: ti tu di du are loanword syllables in Hepburn, ち つ ぢ づ to an input method.
    {U"ta", U"た", 0, kAll}, {U"te", U"て", 0, kAll}, {U"to", U"と", 0, kAll},
    {U"ti", U"てぃ", 0, kHepburns}, {U"tu", U"とぅ", 0, kHepburns},
    {U"ti", U"ち", 0, kIme | kSchool}, {U"tu", U"つ", 0, kIme | kSchool},
    {U"tsa", U"つぁ", 0, kAll}, {U"tsi", U"つぃ", 0, kAll}, {U"tsu", U"つ", 0, kAll},
    {U"tse", U"つぇ", 0, kAll}, {U"tso", U"つぉ", 0, kAll},
    {U"tya", U"ちゃ", 0, kAll}, {U"tyi", U"ちぃ", 0, kAll}, {U"tyu", U"ちゅ", 0, kAll & ~kHepburns},
    {U"tyu", U"てゅ", 0, kHepburns},  // what Hepburn writes for てゅ
    {U"tye", U"ちぇ", 0, kAll}, {U"tyo", U"ちょ", 0, kAll},
    {U"tha", U"てゃ", 0, kAll}, {U"thi", U"てぃ", 0, kAll}, {U"thu", U"てゅ", 0, kAll},
    {U"the", U"てぇ", 0, kAll}, {U"tho", U"てょ", 0, kAll},
    {U"twa", U"とぁ", 0, kAll}, {U"twi", U"とぃ", 0, kAll}, {U"twu", U"とぅ", 0, kAll},
    {U"twe", U"とぇ", 0, kAll}, {U"two", U"とぉ", 0, kAll},
    {U"tch", U"っ", 2, kAll},
    {U"ca", U"か", 0, kAll}, {U"ci", U"し", 0, kAll}, {U"cu", U"く", 0, kAll},
    {U"ce", U"せ", 0, kAll}, {U"co", U"こ", 0, kAll},
    {U"cha", U"ちゃ", 0, kAll}, {U"chi", U"ち", 0, kAll}, {U"chu", U"ちゅ", 0, kAll},
    {U"che", U"ちぇ", 0, kAll}, {U"cho", U"ちょ", 0, kAll},
    {U"cya", U"ちゃ", 0, kAll}, {U"cyi", U"ちぃ", 0, kAll}, {U"cyu", U"ちゅ", 0, kAll},
    {U"cye", U"ちぇ", 0, kAll}, {U"cyo", U"ちょ", 0, kAll},
    {U"da", U"だ", 0, kAll}, {U"de", U"で", 0, kAll}, {U"do", U"ど", 0, kAll},
    {U"di", U"でぃ", 0, kHepburns}, {U"du", U"どぅ", 0, kHepburns},
    {U"di", U"ぢ", 0, kIme | kSchool}, {U"du", U"づ", 0, kIme | kSchool},
    {U"dya", U"ぢゃ", 0, kAll}, {U"dyi", U"ぢぃ", 0, kAll}, {U"dyu", U"ぢゅ", 0, kAll & ~kHepburns},
    {U"dyu", U"でゅ", 0, kHepburns},  // what Hepburn writes for でゅ
    {U"dye", U"ぢぇ", 0, kAll}, {U"dyo", U"ぢょ", 0, kAll},
    {U"dha", U"でゃ", 0, kAll}, {U"dhi", U"でぃ", 0, kAll}, {U"dhu", U"でゅ", 0, kAll},
    {U"dhe", U"でぇ", 0, kAll}, {U"dho", U"でょ", 0, kAll},
    {U"dwa", U"どぁ", 0, kAll}, {U"dwi", U"どぃ", 0, kAll}, {U"dwu", U"どぅ", 0, kAll},
    {U"dwe", U"どぇ", 0, kAll}, {U"dwo", U"どぉ", 0, kAll},
    // n: ん alone, before a consonant and at the end; nn and n' are ん; nn before a vowel or y
    // leaves its second n to start the next syllable (onna).
    {U"na", U"な", 0, kAll}, {U"ni", U"に", 0, kAll}, {U"nu", U"ぬ", 0, kAll},
    {U"ne", U"ね", 0, kAll}, {U"no", U"の", 0, kAll},
    {U"nya", U"にゃ", 0, kAll}, {U"nyi", U"にぃ", 0, kAll}, {U"nyu", U"にゅ", 0, kAll},
    {U"nye", U"にぇ", 0, kAll}, {U"nyo", U"にょ", 0, kAll},
    {U"n", U"ん", 0, kAll}, {U"n'", U"ん", 0, kAll},  // n’ reads as n'
    {U"nn", U"ん", 0, kAll}, {U"xn", U"ん", 0, kAll},
    // An input method takes nn as ん at once, whatever follows (konnyaku こんやく).
    {U"nna", U"ん", 2, kAll & ~kIme}, {U"nni", U"ん", 2, kAll & ~kIme},
    {U"nnu", U"ん", 2, kAll & ~kIme}, {U"nne", U"ん", 2, kAll & ~kIme},
    {U"nno", U"ん", 2, kAll & ~kIme}, {U"nny", U"ん", 2, kAll & ~kIme},
    // h f b p
    {U"ha", U"は", 0, kAll}, {U"hi", U"ひ", 0, kAll}, {U"hu", U"ふ", 0, kAll},
    {U"he", U"へ", 0, kAll}, {U"ho", U"ほ", 0, kAll},
    {U"hya", U"ひゃ", 0, kAll}, {U"hyi", U"ひぃ", 0, kAll}, {U"hyu", U"ひゅ", 0, kAll},
    {U"hye", U"ひぇ", 0, kAll}, {U"hyo", U"ひょ", 0, kAll},
    {U"fa", U"ふぁ", 0, kAll}, {U"fi", U"ふぃ", 0, kAll}, {U"fu", U"ふ", 0, kAll},
    {U"fe", U"ふぇ", 0, kAll}, {U"fo", U"ふぉ", 0, kAll},
    {U"fya", U"ふゃ", 0, kAll}, {U"fyi", U"ふぃ", 0, kAll}, {U"fyu", U"ふゅ", 0, kAll},
    {U"fye", U"ふぇ", 0, kAll}, {U"fyo", U"ふょ", 0, kAll},
    {U"ba", U"ば", 0, kAll}, {U"bi", U"び", 0, kAll}, {U"bu", U"ぶ", 0, kAll},
    {U"be", U"べ", 0, kAll}, {U"bo", U"ぼ", 0, kAll},
    {U"bya", U"びゃ", 0, kAll}, {U"byi", U"びぃ", 0, kAll}, {U"byu", U"びゅ", 0, kAll},
    {U"bye", U"びぇ", 0, kAll}, {U"byo", U"びょ", 0, kAll},
    {U"pa", U"ぱ", 0, kAll}, {U"pi", U"ぴ", 0, kAll}, {U"pu", U"ぷ", 0, kAll},
    {U"pe", U"ぺ", 0, kAll}, {U"po", U"ぽ", 0, kAll},
    {U"pya", U"ぴゃ", 0, kAll}, {U"pyi", U"ぴぃ", 0, kAll}, {U"pyu", U"ぴゅ", 0, kAll},
    {U"pye", U"ぴぇ", 0, kAll}, {U"pyo", U"ぴょ", 0, kAll},
    // m: ん before b and p (shimbun); mm is ん in Hepburn (ammari), っ to an input method and
    // in Kunrei and Nihon-shiki, which write っま as mma.
    {U"ma", U"ま", 0, kAll}, {U"mi", U"み", 0, kAll}, {U"mu", U"む", 0, kAll},
    {U"me", U"め", 0, kAll}, {U"mo", U"も", 0, kAll},
    {U"mya", U"みゃ", 0, kAll}, {U"myi", U"みぃ", 0, kAll}, {U"myu", U"みゅ", 0, kAll},
    {U"mye", U"みぇ", 0, kAll}, {U"myo", U"みょ", 0, kAll},
    {U"mb", U"ん", 1, kAll}, {U"mp", U"ん", 1, kAll},
    {U"mm", U"ん", 1, kHepburns}, {U"mm", U"っ", 1, kIme | kSchool},
    // y r
    {U"ya", U"や", 0, kAll}, {U"yi", U"い", 0, kAll}, {U"yu", U"ゆ", 0, kAll},
    {U"ye", U"いぇ", 0, kAll}, {U"yo", U"よ", 0, kAll},
    {U"ra", U"ら", 0, kAll}, {U"ri", U"り", 0, kAll}, {U"ru", U"る", 0, kAll},
    {U"re", U"れ", 0, kAll}, {U"ro", U"ろ", 0, kAll},
    {U"rya", U"りゃ", 0, kAll}, {U"ryi", U"りぃ", 0, kAll}, {U"ryu", U"りゅ", 0, kAll},
    {U"rye", U"りぇ", 0, kAll}, {U"ryo", U"りょ", 0, kAll},
    // w v q
    {U"wa", U"わ", 0, kAll}, {U"wi", U"うぃ", 0, kAll & ~kNihon}, {U"wu", U"う", 0, kAll},
    {U"we", U"うぇ", 0, kAll & ~kNihon}, {U"wo", U"を", 0, kIme | kSchool},
    {U"wo", U"うぉ", 0, kHepburns},  // inside a word; a word "wo" alone is を (kWordRows)
    {U"wha", U"うぁ", 0, kAll}, {U"whi", U"うぃ", 0, kAll}, {U"whu", U"う", 0, kAll},
    {U"whe", U"うぇ", 0, kAll}, {U"who", U"うぉ", 0, kAll},
    {U"wyi", U"ゐ", 0, kAll}, {U"wye", U"ゑ", 0, kAll},
    // Nihon-shiki's old kana: wi ゐ, we ゑ, kwa くゎ, gwa ぐゎ.
    {U"wi", U"ゐ", 0, kNihon}, {U"we", U"ゑ", 0, kNihon},
    {U"kwa", U"くゎ", 0, kNihon}, {U"gwa", U"ぐゎ", 0, kNihon},
    {U"va", U"ゔぁ", 0, kAll}, {U"vi", U"ゔぃ", 0, kAll}, {U"vu", U"ゔ", 0, kAll},
    {U"ve", U"ゔぇ", 0, kAll}, {U"vo", U"ゔぉ", 0, kAll},
    {U"vya", U"ゔゃ", 0, kAll}, {U"vyi", U"ゔぃ", 0, kAll}, {U"vyu", U"ゔゅ", 0, kAll},
    {U"vye", U"ゔぇ", 0, kAll}, {U"vyo", U"ゔょ", 0, kAll},
    {U"qa", U"くぁ", 0, kAll}, {U"qi", U"くぃ", 0, kAll}, {U"qu", U"く", 0, kAll},
    {U"qe", U"くぇ", 0, kAll}, {U"qo", U"くぉ", 0, kAll},
    // The rest of the input methods' tables: q, gw, sw and fw with a small vowel or y kana.
    {U"kwi", U"くぃ", 0, kAll}, {U"kwe", U"くぇ", 0, kAll}, {U"kwo", U"くぉ", 0, kAll},
    {U"qwa", U"くぁ", 0, kAll}, {U"qwi", U"くぃ", 0, kAll}, {U"qwu", U"くぅ", 0, kAll},
    {U"qwe", U"くぇ", 0, kAll}, {U"qwo", U"くぉ", 0, kAll},
    {U"qya", U"くゃ", 0, kAll}, {U"qyi", U"くぃ", 0, kAll}, {U"qyu", U"くゅ", 0, kAll},
    {U"qye", U"くぇ", 0, kAll}, {U"qyo", U"くょ", 0, kAll},
    {U"gwi", U"ぐぃ", 0, kAll}, {U"gwu", U"ぐぅ", 0, kAll}, {U"gwe", U"ぐぇ", 0, kAll},
    {U"gwo", U"ぐぉ", 0, kAll},
    {U"swa", U"すぁ", 0, kAll}, {U"swi", U"すぃ", 0, kAll}, {U"swu", U"すぅ", 0, kAll},
    {U"swe", U"すぇ", 0, kAll}, {U"swo", U"すぉ", 0, kAll},
    {U"fwa", U"ふぁ", 0, kAll}, {U"fwi", U"ふぃ", 0, kAll}, {U"fwu", U"ふぅ", 0, kAll},
    {U"fwe", U"ふぇ", 0, kAll}, {U"fwo", U"ふぉ", 0, kAll},
    {U"kwu", U"くぅ", 0, kAll},
    {U"hwa", U"ふぁ", 0, kAll}, {U"hwi", U"ふぃ", 0, kAll}, {U"hwe", U"ふぇ", 0, kAll},
    {U"hwo", U"ふぉ", 0, kAll}, {U"hwyu", U"ふゅ", 0, kAll},
    // Small kana, with x or l.
    {U"xa", U"ぁ", 0, kAll}, {U"xi", U"ぃ", 0, kAll}, {U"xu", U"ぅ", 0, kAll},
    {U"xe", U"ぇ", 0, kAll}, {U"xo", U"ぉ", 0, kAll},
    {U"xyi", U"ぃ", 0, kAll}, {U"xye", U"ぇ", 0, kAll},
    {U"xya", U"ゃ", 0, kAll}, {U"xyu", U"ゅ", 0, kAll}, {U"xyo", U"ょ", 0, kAll},
    {U"xtu", U"っ", 0, kAll}, {U"xtsu", U"っ", 0, kAll}, {U"xwa", U"ゎ", 0, kAll},
    {U"xka", U"ゕ", 0, kAll}, {U"xke", U"ゖ", 0, kAll},
    {U"la", U"ぁ", 0, kAll}, {U"li", U"ぃ", 0, kAll}, {U"lu", U"ぅ", 0, kAll},
    {U"le", U"ぇ", 0, kAll}, {U"lo", U"ぉ", 0, kAll},
    {U"lyi", U"ぃ", 0, kAll}, {U"lye", U"ぇ", 0, kAll},
    {U"lya", U"ゃ", 0, kAll}, {U"lyu", U"ゅ", 0, kAll}, {U"lyo", U"ょ", 0, kAll},
    {U"ltu", U"っ", 0, kAll}, {U"ltsu", U"っ", 0, kAll}, {U"lwa", U"ゎ", 0, kAll},
    {U"lka", U"ゕ", 0, kAll}, {U"lke", U"ゖ", 0, kAll},
    // The marks an input method types from the keyboard's punctuation.
    {U"-", U"ー", 0, kIme}, {U".", U"。", 0, kIme}, {U",", U"、", 0, kIme},
    {U"[", U"「", 0, kIme}, {U"]", U"」", 0, kIme}, {U"~", U"〜", 0, kIme},
    {U"?", U"？", 0, kIme}, {U"!", U"！", 0, kIme}, {U"/", U"・", 0, kIme},
    // The z-keys of the input methods' tables: arrows, ellipses and the other marks.
    {U"zh", U"←", 0, kIme}, {U"zj", U"↓", 0, kIme}, {U"zk", U"↑", 0, kIme},
    {U"zl", U"→", 0, kIme}, {U"z.", U"…", 0, kIme}, {U"z,", U"‥", 0, kIme},
    {U"z/", U"・", 0, kIme}, {U"z-", U"〜", 0, kIme}, {U"z[", U"『", 0, kIme},
    {U"z]", U"』", 0, kIme},
};
// clang-format on

// A consonant typed twice gives っ and leaves the second to start the syllable (kka, xxa).
// n never doubles, and mm has rows of its own above.
inline constexpr std::u32string_view kDoubled = U"bcdfghjklpqrstvwxyz";

// A spelling that the reader reads otherwise at the start of a word, where the character
// before it is not of a word (the start of the text, a blank, a digit, punctuation, a kana:
// anything but the letters a … z, the long vowels, the apostrophes and the hyphen, so that
// o-cha is お-ちゃ and kon'o こんお), or is one of the row's `also_after`: the stems may
// follow a hyphen too, as the parts of a name do (Shin-Ōsaka しん-おおさか, Higashi-Ōi), where a
// particle may not. `spelling` is lower case, with ō for a long o (ō ô Ō Ô alike, as every
// letter is read in either case); it gives `kana`, and the reader goes on after it as
// anywhere else. A `whole` row holds only where the word ends with it (the end of the text
// or a character not of a word follows): the particles, and the stems too short to stand
// for a word that any ending may follow; after a row an apostrophe ends the word too (a
// closing quote: ‘o’ is ‘を’). The longest row that holds wins. Every spelling ends in a
// vowel, so that the reader goes on where its own steps would.
struct WordRow {
  std::u32string_view spelling;
  std::u32string_view kana;
  bool whole;
  std::u32string_view also_after;
  std::uint8_t styles;
};

// What may stand before a word row beyond a character not of a word: for a particle nothing,
// for a stem a hyphen too (it may be a later part of a name).
inline constexpr std::u32string_view kParticle = U"";
inline constexpr std::u32string_view kStem = U"-";

// Hepburn, and the passport's Hepburn read as it, only: Kunrei and Nihon-shiki write お え わ
// standing alone as o e wa, which must read back as they were written, and Kunrei writes
// おお as oo and おう as ô; an input method reads what is typed.
// clang-format off
inline constexpr WordRow kWordRows[] = {
    // The particles は へ を, written as they are pronounced.
    {U"wa", U"は", true, kParticle, kHepburns}, {U"e", U"へ", true, kParticle, kHepburns},
    {U"o", U"を", true, kParticle, kHepburns}, {U"wo", U"を", true, kParticle, kHepburns},
    // Native words whose long o is written おお (ō elsewhere is おう): 大 and its compounds
    // (大昔, 大掃除, 大ざっぱ, 大急ぎ, 大口, 大皿, 大馬鹿, 大波, 大水, 大方, 大凡, 大とろ…), 多い,
    // 覆う, 公, 仰せ, 狼; 氷 and 郡 (郡山), 凍る, こおろぎ; 通る, 遠い, 十日, 遠のく, 遠吠え, 遠浅;
    // 炎, ほおずき, 頬張る, 頬杖; 滞る, 憤る, 催す. A stem that any ending may follow is long enough not to begin
    // other words (ōdōri, not ōdō: 王道 is おうどう); tōri is also 党利 とうり, read とおり.
    {U"ōki", U"おおき", false, kStem, kHepburns}, {U"ōkami", U"おおかみ", false, kStem, kHepburns},
    {U"ōi", U"おおい", true, kStem, kHepburns}, {U"ōku", U"おおく", false, kStem, kHepburns},
    {U"ōkatta", U"おおかった", true, kStem, kHepburns}, {U"ōkereba", U"おおければ", true, kStem, kHepburns},
    {U"ōsaka", U"おおさか", false, kStem, kHepburns}, {U"ōzei", U"おおぜい", false, kStem, kHepburns},
    {U"ōya", U"おおや", false, kStem, kHepburns}, {U"ōu", U"おおう", true, kStem, kHepburns},
    {U"ōwa", U"おおわ", false, kStem, kHepburns}, {U"ōse", U"おおせ", true, kStem, kHepburns},
    {U"ōgoe", U"おおごえ", false, kStem, kHepburns}, {U"ōame", U"おおあめ", false, kStem, kHepburns},
    {U"ōyuki", U"おおゆき", false, kStem, kHepburns}, {U"ōmisoka", U"おおみそか", false, kStem, kHepburns},
    {U"ōzora", U"おおぞら", false, kStem, kHepburns}, {U"ōhaba", U"おおはば", false, kStem, kHepburns},
    {U"ōgata", U"おおがた", false, kStem, kHepburns}, {U"ōdōri", U"おおどおり", false, kStem, kHepburns},
    {U"ōmono", U"おおもの", false, kStem, kHepburns}, {U"ōzeki", U"おおぜき", false, kStem, kHepburns},
    {U"ōmugi", U"おおむぎ", false, kStem, kHepburns}, {U"ōsawagi", U"おおさわぎ", false, kStem, kHepburns},
    {U"ōsuji", U"おおすじ", false, kStem, kHepburns}, {U"ōgesa", U"おおげさ", false, kStem, kHepburns},
    {U"ōzumō", U"おおずもう", false, kStem, kHepburns}, {U"ōmoji", U"おおもじ", false, kStem, kHepburns},
    {U"ōkaze", U"おおかぜ", false, kStem, kHepburns}, {U"ōmukashi", U"おおむかし", false, kStem, kHepburns},
    {U"ōsōji", U"おおそうじ", false, kStem, kHepburns}, {U"ōzappa", U"おおざっぱ", false, kStem, kHepburns},
    {U"ōisogi", U"おおいそぎ", false, kStem, kHepburns}, {U"ōguchi", U"おおぐち", false, kStem, kHepburns},
    {U"ōzara", U"おおざら", false, kStem, kHepburns}, {U"ōbaka", U"おおばか", false, kStem, kHepburns},
    {U"ōnami", U"おおなみ", false, kStem, kHepburns}, {U"ōmizu", U"おおみず", false, kStem, kHepburns},
    {U"ōkata", U"おおかた", false, kStem, kHepburns}, {U"ōyoso", U"おおよそ", false, kStem, kHepburns},
    {U"ōtoro", U"おおとろ", false, kStem, kHepburns},
    // Family and place names of 大: Ōno, Ōta, Ōtsu and Ōtsuka, Ōshima, Ōmiya, Ōita, Ōhashi,
    // Ōnishi, Ōgaki, Ōuchi, Ōoka, Ōedo, Ōfuna, Ōigawa… (Ōkubo, Ōkuma, Ōyama are read by the
    // stems ōku and ōya).
    {U"ōno", U"おおの", true, kStem, kHepburns}, {U"ōta", U"おおた", true, kStem, kHepburns},
    {U"ōtsu", U"おおつ", false, kStem, kHepburns}, {U"ōshima", U"おおしま", false, kStem, kHepburns},
    {U"ōmiya", U"おおみや", false, kStem, kHepburns}, {U"ōita", U"おおいた", false, kStem, kHepburns},
    {U"ōhashi", U"おおはし", false, kStem, kHepburns}, {U"ōtani", U"おおたに", false, kStem, kHepburns},
    {U"ōkawa", U"おおかわ", false, kStem, kHepburns}, {U"ōmori", U"おおもり", false, kStem, kHepburns},
    {U"ōishi", U"おおいし", false, kStem, kHepburns}, {U"ōnishi", U"おおにし", false, kStem, kHepburns},
    {U"ōgaki", U"おおがき", false, kStem, kHepburns}, {U"ōuchi", U"おおうち", false, kStem, kHepburns},
    {U"ōmura", U"おおむら", false, kStem, kHepburns}, {U"ōsawa", U"おおさわ", false, kStem, kHepburns},
    {U"ōzawa", U"おおざわ", false, kStem, kHepburns}, {U"ōtaki", U"おおたき", false, kStem, kHepburns},
    {U"ōtake", U"おおたけ", false, kStem, kHepburns}, {U"ōsumi", U"おおすみ", false, kStem, kHepburns},
    {U"ōshika", U"おおしか", false, kStem, kHepburns}, {U"ōmachi", U"おおまち", false, kStem, kHepburns},
    {U"ōhara", U"おおはら", false, kStem, kHepburns}, {U"ōhira", U"おおひら", false, kStem, kHepburns},
    {U"ōizumi", U"おおいずみ", false, kStem, kHepburns}, {U"ōnuma", U"おおぬま", false, kStem, kHepburns},
    {U"ōtomo", U"おおとも", false, kStem, kHepburns}, {U"ōsugi", U"おおすぎ", false, kStem, kHepburns},
    {U"ōoka", U"おおおか", false, kStem, kHepburns}, {U"ōedo", U"おおえど", false, kStem, kHepburns},
    {U"ōura", U"おおうら", false, kStem, kHepburns}, {U"ōtori", U"おおとり", false, kStem, kHepburns},
    {U"ōfuna", U"おおふな", false, kStem, kHepburns}, {U"ōfune", U"おおふね", false, kStem, kHepburns},
    {U"ōbayashi", U"おおばやし", false, kStem, kHepburns}, {U"ōtaka", U"おおたか", false, kStem, kHepburns},
    {U"ōsaki", U"おおさき", false, kStem, kHepburns}, {U"ōiso", U"おおいそ", false, kStem, kHepburns},
    {U"ōigawa", U"おおいがわ", false, kStem, kHepburns},
    {U"kōri", U"こおり", true, kStem, kHepburns}, {U"kōru", U"こおる", true, kStem, kHepburns},
    {U"kōriyama", U"こおりやま", false, kStem, kHepburns},
    {U"kōrogi", U"こおろぎ", false, kStem, kHepburns}, {U"tōri", U"とおり", false, kStem, kHepburns},
    {U"tōru", U"とおる", true, kStem, kHepburns}, {U"tōsu", U"とおす", true, kStem, kHepburns},
    {U"tōi", U"とおい", true, kStem, kHepburns}, {U"tōku", U"とおく", false, kStem, kHepburns},
    {U"tōkatta", U"とおかった", true, kStem, kHepburns}, {U"tōka", U"とおか", true, kStem, kHepburns},
    {U"tōzaka", U"とおざか", false, kStem, kHepburns}, {U"tōmawa", U"とおまわ", false, kStem, kHepburns},
    {U"tōnoku", U"とおのく", false, kStem, kHepburns}, {U"tōboe", U"とおぼえ", false, kStem, kHepburns},
    {U"tōasa", U"とおあさ", false, kStem, kHepburns}, {U"honō", U"ほのお", false, kStem, kHepburns},
    {U"hōzuki", U"ほおずき", false, kStem, kHepburns}, {U"hōbaru", U"ほおばる", false, kStem, kHepburns},
    {U"hōzue", U"ほおづえ", false, kStem, kHepburns}, {U"todokō", U"とどこお", false, kStem, kHepburns},
    {U"ikidō", U"いきどお", false, kStem, kHepburns}, {U"moyōshi", U"もよおし", false, kStem, kHepburns},
    {U"moyōsu", U"もよおす", false, kStem, kHepburns},
};
// clang-format on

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
    {U"ぁ", U"a", kHepburns}, {U"ぁ", U"xa", kIme | kSchool}, {U"あ", U"a", kAll}, {U"ぃ", U"i", kHepburns},
    {U"ぃ", U"xi", kIme | kSchool}, {U"い", U"i", kAll},
    {U"ぅ", U"u", kHepburns}, {U"ぅ", U"xu", kIme | kSchool}, {U"う", U"u", kAll}, {U"ぇ", U"e", kHepburns},
    {U"ぇ", U"xe", kIme | kSchool}, {U"え", U"e", kAll},
    {U"ぉ", U"o", kHepburns}, {U"ぉ", U"xo", kIme | kSchool}, {U"お", U"o", kAll},
    {U"か", U"ka", kAll}, {U"が", U"ga", kAll}, {U"き", U"ki", kAll}, {U"ぎ", U"gi", kAll},
    {U"く", U"ku", kAll}, {U"ぐ", U"gu", kAll}, {U"け", U"ke", kAll}, {U"げ", U"ge", kAll},
    {U"こ", U"ko", kAll}, {U"ご", U"go", kAll},
    {U"さ", U"sa", kAll}, {U"ざ", U"za", kAll}, {U"し", U"shi", kHepburns | kIme}, {U"し", U"si", kSchool}, {U"じ", U"ji", kHepburns | kIme}, {U"じ", U"zi", kSchool},
    {U"す", U"su", kAll}, {U"ず", U"zu", kAll}, {U"せ", U"se", kAll}, {U"ぜ", U"ze", kAll},
    {U"そ", U"so", kAll}, {U"ぞ", U"zo", kAll},
    {U"た", U"ta", kAll}, {U"だ", U"da", kAll}, {U"ち", U"chi", kHepburns | kIme}, {U"ち", U"ti", kSchool}, {U"ぢ", U"ji", kHepburns}, {U"ぢ", U"zi", kKunrei}, {U"ぢ", U"di", kNihon},
    {U"ぢ", U"di", kIme},
    {U"つ", U"tsu", kHepburns | kIme}, {U"つ", U"tu", kSchool}, {U"づ", U"zu", kHepburns}, {U"づ", U"zu", kKunrei}, {U"づ", U"du", kNihon}, {U"づ", U"du", kIme}, {U"て", U"te", kAll},
    {U"で", U"de", kAll},
    {U"と", U"to", kAll}, {U"ど", U"do", kAll},
    {U"な", U"na", kAll}, {U"に", U"ni", kAll}, {U"ぬ", U"nu", kAll}, {U"ね", U"ne", kAll},
    {U"の", U"no", kAll},
    {U"は", U"ha", kAll}, {U"ば", U"ba", kAll}, {U"ぱ", U"pa", kAll}, {U"ひ", U"hi", kAll},
    {U"び", U"bi", kAll}, {U"ぴ", U"pi", kAll}, {U"ふ", U"fu", kHepburns | kIme}, {U"ふ", U"hu", kSchool}, {U"ぶ", U"bu", kAll},
    {U"ぷ", U"pu", kAll}, {U"へ", U"he", kAll}, {U"べ", U"be", kAll}, {U"ぺ", U"pe", kAll},
    {U"ほ", U"ho", kAll}, {U"ぼ", U"bo", kAll}, {U"ぽ", U"po", kAll},
    {U"ま", U"ma", kAll}, {U"み", U"mi", kAll}, {U"む", U"mu", kAll}, {U"め", U"me", kAll},
    {U"も", U"mo", kAll},
    {U"ゃ", U"ya", kHepburns}, {U"ゃ", U"xya", kIme | kSchool}, {U"や", U"ya", kAll}, {U"ゅ", U"yu", kHepburns},
    {U"ゅ", U"xyu", kIme | kSchool}, {U"ゆ", U"yu", kAll},
    {U"ょ", U"yo", kHepburns}, {U"ょ", U"xyo", kIme | kSchool}, {U"よ", U"yo", kAll},
    {U"ら", U"ra", kAll}, {U"り", U"ri", kAll}, {U"る", U"ru", kAll}, {U"れ", U"re", kAll},
    {U"ろ", U"ro", kAll},
    {U"ゎ", U"wa", kHepburns}, {U"ゎ", U"xwa", kIme | kSchool}, {U"わ", U"wa", kAll}, {U"ゐ", U"i", kHepburns}, {U"ゐ", U"i", kKunrei}, {U"ゐ", U"wi", kNihon},
    {U"ゐ", U"wyi", kIme}, {U"ゑ", U"e", kHepburns}, {U"ゑ", U"e", kKunrei}, {U"ゑ", U"we", kNihon}, {U"ゑ", U"wye", kIme},
    {U"を", U"o", kHepburns}, {U"を", U"o", kKunrei}, {U"を", U"wo", kNihon}, {U"を", U"wo", kIme}, {U"ゔ", U"vu", kAll}, {U"ゕ", U"ka", kHepburns},
    {U"ゕ", U"xka", kIme | kSchool}, {U"ゖ", U"ke", kHepburns}, {U"ゖ", U"xke", kIme | kSchool},

    // A consonant + i kana and a small ゃ ゅ ょ.
    {U"きゃ", U"kya", kAll}, {U"きゅ", U"kyu", kAll}, {U"きょ", U"kyo", kAll},
    {U"ぎゃ", U"gya", kAll}, {U"ぎゅ", U"gyu", kAll}, {U"ぎょ", U"gyo", kAll},
    {U"しゃ", U"sha", kHepburns | kIme}, {U"しゃ", U"sya", kSchool}, {U"しゅ", U"shu", kHepburns | kIme}, {U"しゅ", U"syu", kSchool}, {U"しょ", U"sho", kHepburns | kIme}, {U"しょ", U"syo", kSchool},
    {U"じゃ", U"ja", kHepburns | kIme}, {U"じゃ", U"zya", kSchool}, {U"じゅ", U"ju", kHepburns | kIme}, {U"じゅ", U"zyu", kSchool}, {U"じょ", U"jo", kHepburns | kIme}, {U"じょ", U"zyo", kSchool},
    {U"ちゃ", U"cha", kHepburns | kIme}, {U"ちゃ", U"tya", kSchool}, {U"ちゅ", U"chu", kHepburns | kIme}, {U"ちゅ", U"tyu", kSchool}, {U"ちょ", U"cho", kHepburns | kIme}, {U"ちょ", U"tyo", kSchool},
    {U"ぢゃ", U"ja", kHepburns}, {U"ぢゃ", U"zya", kKunrei}, {U"ぢゃ", U"dya", kNihon}, {U"ぢゃ", U"dya", kIme}, {U"ぢゅ", U"ju", kHepburns}, {U"ぢゅ", U"zyu", kKunrei}, {U"ぢゅ", U"dyu", kNihon},
    {U"ぢゅ", U"dyu", kIme}, {U"ぢょ", U"jo", kHepburns}, {U"ぢょ", U"zyo", kKunrei}, {U"ぢょ", U"dyo", kNihon}, {U"ぢょ", U"dyo", kIme},
    {U"にゃ", U"nya", kAll}, {U"にゅ", U"nyu", kAll}, {U"にょ", U"nyo", kAll},
    {U"ひゃ", U"hya", kAll}, {U"ひゅ", U"hyu", kAll}, {U"ひょ", U"hyo", kAll},
    {U"びゃ", U"bya", kAll}, {U"びゅ", U"byu", kAll}, {U"びょ", U"byo", kAll},
    {U"ぴゃ", U"pya", kAll}, {U"ぴゅ", U"pyu", kAll}, {U"ぴょ", U"pyo", kAll},
    {U"みゃ", U"mya", kAll}, {U"みゅ", U"myu", kAll}, {U"みょ", U"myo", kAll},
    {U"りゃ", U"rya", kAll}, {U"りゅ", U"ryu", kAll}, {U"りょ", U"ryo", kAll},
    {U"ゔゃ", U"vya", kAll}, {U"ゔゅ", U"vyu", kAll}, {U"ゔょ", U"vyo", kAll},
    {U"ふゃ", U"fya", kAll}, {U"ふゅ", U"fyu", kAll}, {U"ふょ", U"fyo", kAll},
    {U"てゅ", U"tyu", kHepburns}, {U"てゅ", U"thu", kIme | kSchool}, {U"でゅ", U"dyu", kHepburns},
    {U"でゅ", U"dhu", kIme | kSchool},

    // Loanword syllables made with a small vowel.
    {U"ふぁ", U"fa", kAll}, {U"ふぃ", U"fi", kAll}, {U"ふぇ", U"fe", kAll},
    {U"ふぉ", U"fo", kAll},
    {U"てぃ", U"ti", kHepburns}, {U"てぃ", U"thi", kIme | kSchool}, {U"でぃ", U"di", kHepburns},
    {U"でぃ", U"dhi", kIme | kSchool}, {U"とぅ", U"tu", kHepburns}, {U"とぅ", U"twu", kIme | kSchool},
    {U"どぅ", U"du", kHepburns}, {U"どぅ", U"dwu", kIme | kSchool},
    {U"ちぇ", U"che", kHepburns | kIme}, {U"ちぇ", U"tye", kSchool}, {U"しぇ", U"she", kHepburns | kIme}, {U"しぇ", U"sye", kSchool}, {U"じぇ", U"je", kHepburns | kIme}, {U"じぇ", U"zye", kSchool},
    {U"いぇ", U"ye", kAll},
    {U"うぃ", U"wi", kHepburns | kIme}, {U"うぃ", U"wi", kKunrei}, {U"うぃ", U"whi", kNihon}, {U"うぇ", U"we", kHepburns | kIme}, {U"うぇ", U"we", kKunrei}, {U"うぇ", U"whe", kNihon}, {U"うぉ", U"wo", kHepburns}, {U"うぉ", U"who", kIme | kSchool},
    {U"うぁ", U"wha", kIme | kSchool},
    {U"ゔぁ", U"va", kAll}, {U"ゔぃ", U"vi", kAll}, {U"ゔぇ", U"ve", kAll},
    {U"ゔぉ", U"vo", kAll},
    {U"つぁ", U"tsa", kAll}, {U"つぃ", U"tsi", kAll}, {U"つぇ", U"tse", kAll},
    {U"つぉ", U"tso", kAll},
    {U"くぁ", U"kwa", kHepburns | kIme}, {U"くぁ", U"kwa", kKunrei}, {U"くぁ", U"qa", kNihon}, {U"ぐぁ", U"gwa", kHepburns | kIme}, {U"ぐぁ", U"gwa", kKunrei}, {U"ぐぁ", U"guxa", kNihon},
    {U"くぃ", U"qi", kIme | kSchool}, {U"くぇ", U"qe", kIme | kSchool},
    {U"くぃ", U"kwi", kHepburns}, {U"くぇ", U"kwe", kHepburns}, {U"くぉ", U"kwo", kHepburns},
    {U"くぉ", U"qo", kIme | kSchool},
    // Nihon-shiki's くゎ ぐゎ.
    {U"くゎ", U"kwa", kNihon}, {U"ぐゎ", U"gwa", kNihon},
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
  // ん before the first letter of what follows it (N where that is another ん): n' before
  // `n_apart_before`, nn before `n_doubled_before`, m before `n_as_m_before`, n elsewhere;
  // at the end of the text `n_at_end`.
  std::u32string_view n_apart_before;
  std::u32string_view n_doubled_before;
  std::u32string_view n_as_m_before;
  std::u32string_view n_at_end;
  // っ doubles the consonant that follows, except n and these; a pair "ct" writes t before
  // a c (matcha); with nothing to double it is `small_tsu_alone`.
  std::u32string_view small_tsu_keeps;
  std::u32string_view small_tsu_pairs;
  std::u32string_view small_tsu_alone;
  // Marks written as a key: each mark followed by its key ("。." writes 。 as a full stop).
  std::u32string_view marks;
  // Marks written as an input method's z-key: each mark followed by the key after z ("←h"
  // writes ← as zh).
  std::u32string_view z_marks;
  // The long vowels written for a ー after a vowel and for the merged pairs, in the order
  // a i u e o (a plain vowel: the length is not written); none: ー is a hyphen.
  std::u32string_view long_vowels;
  // The vowel pairs written as one long vowel: each vowel letter followed by the vowel kana
  // that lengthens it ("oう" writes こう kō).
  std::u32string_view merged;
  // Printed punctuation: 。、？！ as the Latin marks of kana/styles/latin_marks.h, with a
  // blank before a word after them, the quotes among `marks` with a blank outside them where
  // a word is, and the full-width forms (ＡＢＣ１２３) as ASCII.
  bool printed;
};

// The marks of printed romaji beyond 。、？！: 「」『』 as “ ” ‘ ’ (kana/styles/latin_marks.h),
// ・ and the ideographic space as a blank.
inline constexpr std::u32string_view kPrintedMarks = U"「“」”『‘』’・ 　 ";

inline constexpr std::u32string_view kEveryLongVowel = U"āīūēōĀĪŪĒŌâîûêôÂÎÛÊÔ";

// Each row in the order of StyleRow's fields, a line for each group:
//   rows, long vowels read
//   n' before, nn before, m before, n at the end
//   っ keeps, っ pairs, lone っ
//   marks, z-keys
//   long vowels, merged pairs
//   printed punctuation
// clang-format off
inline constexpr StyleRow kHepburnRow = {
    kHepburn, kEveryLongVowel,
    U"aiueoy'N", U"", U"", U"n",
    U"", U"ct", U"'",
    kPrintedMarks, U"",
    U"āīūēō", U"oうoおuうaあeえ",
    true};
inline constexpr StyleRow kImeRow = {
    kIme, U"",
    U"aiueoy", U"nN'’", U"", U"nn",
    U"xl", U"", U"xtsu",
    U"。.、,「[」]〜~？?！!・/", U"←h↓j↑k→l….‥,『[』]",
    U"", U"",
    false};
// Kunrei-shiki and Nihon-shiki keep おお as oo, so that every long vowel they write reads
// back as the kana it came from.
inline constexpr StyleRow kKunreiRow = {
    kKunrei, kEveryLongVowel,
    U"aiueoyN", U"", U"", U"n",
    U"xl", U"", U"xtu",
    U"", U"",
    U"âîûêô", U"oうuうaあeえ",
    false};
inline constexpr StyleRow kNihonRow = {
    kNihon, kEveryLongVowel,
    U"aiueoyN", U"", U"", U"n",
    U"xl", U"", U"xtu",
    U"", U"",
    U"âîûêô", U"oうuうaあeえ",
    false};
// The passport's Hepburn: no macron (おう, おお and ー after o are o, うう u), m before b, m
// and p, no apostrophe after n; punctuation printed as Hepburn prints it.
inline constexpr StyleRow kPassportRow = {
    kPassport, kEveryLongVowel,
    U"", U"", U"bmp", U"n",
    U"", U"ct", U"'",
    kPrintedMarks, U"",
    U"aiueo", U"oうoおuう",
    true};
// The passport's Hepburn for such a pronunciation: no pair merges either (おもう omou, いのうえ
// inoue), and a ー is not written.
inline constexpr StyleRow kPassportPronunciationRow = {
    kPassport, kEveryLongVowel,
    U"", U"", U"bmp", U"n",
    U"", U"ct", U"'",
    kPrintedMarks, U"",
    U"aiueo", U"",
    true};
// Hepburn for a pronunciation whose long vowels are already marked with ー: no pair merges;
// punctuation printed as Hepburn prints it.
inline constexpr StyleRow kPronunciationRow = {
    kHepburn, kEveryLongVowel,
    U"aiueoy'", U"", U"", U"n",
    U"", U"ct", U"'",
    kPrintedMarks, U"",
    U"āīūēō", U"",
    true};
// clang-format on

}  // namespace kana::spellings
