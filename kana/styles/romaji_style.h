#pragma once
// Six ways of writing Japanese in Latin letters, for whichever side of a conversion is
// romaji:
//
//   classic   RomaToHira and HiraToRoma exactly as they are.
//   hepburn   romaji as textbooks, dictionaries and signs print it: shi chi tsu fu ji, long
//             vowels with a macron (Tōkyō), n' before a vowel (kon'ya).
//   ime       romaji as Japanese input methods read it from the keyboard: wo, nn, xa,
//             "-" for ー, "." for 。, "?" for ？, "zh" for ←.
//   kunrei    Kunrei-shiki, as Japanese schools teach it: si ti tu hu zi, sya tya zya, ぢ づ
//             zi zu, を o, long vowels with a circumflex (tôkyô, おお oo), mattya, a lone っ
//             xtu; reading takes Hepburn too, with ti tu di du as ち つ ぢ づ.
//   nihon     Nihon-shiki, Kunrei's strict form: ぢ di, づ du, ぢゃ dya, を wo, ゐ wi, ゑ we,
//             くゎ kwa (and so うぃ whi, くぁ qa); reading as kunrei, with those.
//   passport  Hepburn as passports write it: no macron (とうきょう tokyo, おおの ono, ゆうこ
//             yuko), m before b m p (namba, homma), no apostrophe (shinichi), matcha;
//             reading as hepburn.
//
// Kunrei and nihon write every kana text they can tell apart so that it reads back exactly
// (kunrei merges ぢ づ を ゐ ゑ with じ ず お い え; a ー reads back as the vowel it lengthens).
// Left open: the passport's long vowels cannot be read back (ono is おの), nor its n before a
// vowel (shinichi is しにち).
//
// Reading (every style but classic) is one longest-match over a table of spellings (kana/romaji_
// spellings.h); each row gives a spelling, its kana and how many of its letters are read
// again (kk is っ and the second k starts the next syllable). Both styles share the syllables
// of Hepburn (shi chi tsu fu ji, sha cha ja), Kunrei and Nihon-shiki (si ti tu hu zi di du,
// sya tya zya) and the input methods (wo, fa, thi, tsa, she, wi, kwa, qa, va, ca, xa/la, wyi…),
// and differ only where listed below. Capitals read as their small letters everywhere.
//
//   ti di tu du    hepburn てぃ でぃ とぅ どぅ (pātī, dizunī); ime ち ぢ つ づ.
//   n              ん before a consonant and at the end; n', nn and xn are ん, except that
//                  (but in ime, which takes nn as ん at once: konnyaku こんやく) nn before a
//                  vowel or y is ん and the n-syllable (onna おんな), and n' before a vowel or
//                  y only separates (kon'ya こんや). nn before n is ん and the n is read again
//                  (nnna んな, nnn んん). The typographic apostrophe ’ counts as '.
//   m before b, p  ん (shimbun しんぶん). mm: hepburn ん and m (ammari あんまり), ime っ and m.
//   doubled        a consonant other than n typed twice is っ before the second (kka っか,
//                  xxa っぁ); tch is っ and ch (matcha まっちゃ).
//   macrons        hepburn only: ā ī ū ē ō and â î û ê ô, either case, are the vowel and its
//                  length: to hiragana ああ いい うう ええ おう (Tōkyō とうきょう), to katakana
//                  the vowel and ー (kōhī コーヒー), after a consonant too (kō こう, コー).
//                  Plain vowel pairs are read as written: kou こう, katakana コウ, not コー.
//                  ime reads macron letters like any other character: they stay as typed.
//   ime marks      ime only: - . , [ ] ~ ? ! / are ー 。 、 「 」 〜 ？ ！ ・, and the z-keys of
//                  the common tables zh zj zk zl ← ↓ ↑ →, z. z, … ‥, z/ ・, z- 〜, z[ z] 『 』
//                  (to katakana the same marks); hepburn keeps them all (Tōkyō-eki, nani?).
//   words          hepburn and passport only (kunrei and nihon write お え わ alone as o e
//                  wa, and must read them back so; ime reads what is typed): at the start of
//                  a word (a run of letters, long vowels, apostrophes and hyphens), a table of
//                  word rows (romaji_spellings.h, kWordRows) reads otherwise. wa e o wo alone
//                  (an apostrophe after them ends the word: ‘o’) are は へ を を (inside a word
//                  wo is うぉ); ō that starts a native word
//                  written おお (ōkii, Ōsaka, kōri, tōri, honō, todokōru) is おお, to katakana
//                  オオ. A piece is cut only where no word goes on (CanCutAfterInStyle), and a
//                  streaming slice that ends inside a word stops where no word row can start.
//   left alone     a letter that no spelling reads stays exactly as typed, case and all (q,
//                  a k at the end, the y of "ky "); so does an apostrophe that is not after
//                  an n, and every other character. Nothing is replaced or lost.
//
// To katakana, the reader gives what ToKatakana gives of its hiragana result (hiragana passed
// through become katakana as well), except that a hepburn long vowel is ー.
//
// Writing (hepburn and ime) looks every kana up in a table of spellings (the single kana, and
// a kana with the small kana after it that makes one syllable):
//
//   hepburn  modified Hepburn: ぢ ji, づ zu, を o, ゐ i, ゑ e, ゔ vu; ん n, and n' before a
//            vowel, a y, an apostrophe or another ん (hon'n, so that it reads back as two); っ
//            doubles the next consonant, t before ch (matcha). Long vowels: おう and おお ō, うう
//            ū, ああ ā, ええ ē (いい stays ii, えい ei); ー after a kana puts a macron on that
//            kana's vowel (kōhī, rāmen). Loanword syllables fa fi fe fo, ti di, tu du, che she je
//            ye, wi we wo, va vi vu ve vo, tsa tsi tse tso, kwa gwa, kwi kwe kwo, tyu dyu fyu (tyu
//            and dyu read back as てゅ でゅ). は and へ are ha and he. Where nothing can be joined,
//            everything is kept visible: a っ with no consonant to double (at the end, before a
//            vowel, ん, a mark or any other character) is an apostrophe (a' for あっ, n'' for
//            んっ); a small kana that joins nothing is written with its own sound (ぁ a, ゃ ya, ゎ
//            wa, ゕ ka, ゖ ke); a ー after a kana with no plain vowel (ん, っ, a ー after a kana)
//            is a hyphen. Punctuation as printed romaji has it (passport too, and with kanji
//            read): 。、？！ . , ? !, 「」『』 “ ” ‘ ’, ・ and the ideographic space a blank, the
//            full-width forms ASCII (（ＡＢ） (AB)); a closing mark (. , ? ! ” ’ ) ] }) has a
//            blank before a word after it, an opening one (“ ‘ ( [ {) a blank after a kana
//            before it: かれは「はい」といった。 is kareha “hai” toitta. (a kanji or other
//            character left as it is takes none: 漢字“i”).
//   ime      what the ime reader reads back to the same kana, for every text of hiragana,
//            ー and the marks it reads: を wo, ゐ wyi, ゑ wye, ぢ di, づ du, ゔ vu; ん n'
//            before a vowel or y, nn before n, an apostrophe and at the end, n elsewhere; っ
//            doubles the next consonant (a z-key's z too: っ← zzh) and is xtsu where there is
//            none to double (before a vowel, n, a small kana, a mark, at the end); small kana
//            that join nothing are x and their sound (ぁ xa, ゃ xya, ゎ xwa, ゕ xka); ー is -,
//            。、「」〜？！・ are . , [ ] ~ ? ! /, and ← ↓ ↑ → … ‥ 『 』 their z-keys zh zj zk
//            zl z. z, z[ z].
//
// What a style does beyond its spellings (how ん and っ are written before what, what a lone
// っ is, which marks become keys, which long vowels are written and which vowel pairs merge)
// is that style's StyleRow beside the spellings; one reader step and one writer walk
// (kana/styles/romaji_reader.h, romaji_writer.h) run every style, on code points and UTF-8.
//
// Both writers read only hiragana ぁ … ゖ and ー (katakana is mapped to hiragana before, as
// the dispatch does); every other character is copied unchanged, ゝ and ゞ included, and so is
// a ー after any of them or at the start: only a ー after a hiragana (or a ー after one) is
// written as romaji (コーヒーをのむ is コーヒーonomu).
//
// Everything here is linear in the text, never throws on any input, and allocates only the
// result.

#include <optional>
#include <string>
#include <string_view>

namespace kana {

enum class RomajiStyle { Classic, Hepburn, Ime, Kunrei, Nihon, Passport };
// Every style, in the order of the enum: the lists of the filter's --style and the window's
// "Romaji:" box.
inline constexpr RomajiStyle kRomajiStyles[] = {RomajiStyle::Classic, RomajiStyle::Hepburn,
                                                RomajiStyle::Ime,     RomajiStyle::Kunrei,
                                                RomajiStyle::Nihon,   RomajiStyle::Passport};
enum class KanaScript { Hiragana, Katakana };

// "classic", "hepburn", "ime", "kunrei", "nihon" and "passport", exactly as written, for the
// filter's option and the window's settings; nullopt for any other name.
std::optional<RomajiStyle> ParseRomajiStyle(std::string_view name);
std::string_view RomajiStyleName(RomajiStyle style);

// Romaji to kana. Classic is RomaToHira (Hiragana) and ToKatakana of it (Katakana).
std::u32string ReadRomaji(std::u32string_view text, RomajiStyle style, KanaScript to);

// Hiragana to romaji. Classic is HiraToRoma.
std::u32string WriteRomaji(std::u32string_view hiragana, RomajiStyle style);

// Hepburn for text whose long vowels are already marked with ー, as a morphological analyser
// gives a pronunciation (トーキョー, オモウ, mapped to hiragana): vowel pairs are written as
// they stand and only ー makes a macron, so おもう is "omou" and とーきょー "tōkyō".
std::u32string WriteHepburnFromPronunciation(std::u32string_view hiragana);
// The passport's Hepburn for such a text: the same without macrons, m before b m p and no
// apostrophe, so おもう is "omou", いのうえ "inoue" and とーきょー "tokyo".
std::u32string WritePassportFromPronunciation(std::u32string_view hiragana);

// Whether a text may be cut right after `c` and its pieces read or written one by one in
// `style` with the same result as the whole: no rule of that style looks across such a
// character in either direction. Never true for a letter that some spelling reads further
// than (a consonant, n, y, …), nor for a hiragana, katakana, ー, half-width kana or voicing
// mark (the writers and ToHiragana look at their neighbours), nor, in hepburn and passport,
// for a mark they print as a closing one (。、？！」』）: a blank follows it before a word). In
// ime, kunrei and nihon that leaves blanks, line breaks, digits, punctuation, the vowels a i u e o
// (no spelling goes on after one), the apostrophes and the marks; in hepburn and passport, which
// read words at their start, no character of a word either (no letter, apostrophe or hyphen); in
// classic it is every character but the letters and the kana.
bool CanCutAfterInStyle(char32_t c, RomajiStyle style);

}  // namespace kana
