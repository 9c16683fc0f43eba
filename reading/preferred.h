#pragma once
// Readings a learner expects where the dictionary's best guess reads otherwise, as data: whole
// words said one way in modern use (日本 にほん, where the dictionary gives にっぽん), and the 中
// after a word, said じゅう after a span of time or a place or group ("all through": 今日中
// きょうじゅう, 日本中 にほんじゅう, 部屋中 へやじゅう) and ちゅう where the dictionary reads it
// なか (午前中 ごぜんちゅう). A new word is a new row and needs no new code.
//
// The reader hands over the words of its best path as numbers see them (reading/numbers.h) and
// gets back, as groups beside the numbers' groups, which words are read from these tables.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reading/numbers.h"

namespace reading {

struct PreferredReading {
  std::u32string_view written;
  std::u32string_view reading;  // in hiragana
};

namespace preferred {

// clang-format off
// Words read so wherever the analyser gives them as a word of their own. Only words whose
// reading clearly dominates in modern speech: 日本銀行 and 日本一, which the dictionary holds
// as words of their own (にっぽんぎんこう, にっぽんいち), stay as it reads them.
inline constexpr PreferredReading kWords[] = {
    {U"日本", U"にほん"},
    {U"日本人", U"にほんじん"},
};

// Words before which the word 中 is said じゅう, "all through" them: spans of time, places and
// groups. Each with the reading it takes there.
inline constexpr PreferredReading kBeforeJuu[] = {
    {U"今日", U"きょう"},   {U"今年", U"ことし"},   {U"明日", U"あした"},
    {U"日本", U"にほん"},   {U"世界", U"せかい"},   {U"部屋", U"へや"},
    {U"体", U"からだ"},     {U"学校", U"がっこう"}, {U"会社", U"かいしゃ"},
    {U"家族", U"かぞく"},
};

// Words before which the word 中 is said ちゅう, "in the course of", where the dictionary reads
// it なか.
inline constexpr PreferredReading kBeforeChuu[] = {
    {U"午前", U"ごぜん"},
    {U"話し", U"はなし"},
};
// clang-format on

}  // namespace preferred

// Finds the words of `words` read from the tables above, outside the groups `groups` holds
// (FindNumbers's, in order), and adds a group for each in its place among them, its reading
// appended to `readings`: a word of kBeforeJuu or kBeforeChuu with the word 中 right after it
// is one group, read with じゅう or ちゅう; a word of kWords alone is another.
void FindPreferred(std::span<const NumberWord> words, std::vector<NumberGroup>& groups,
                   std::u32string& readings);

// How the word written `surface` (UTF-8) may start a group of FindPreferred: as a word of
// kWords, a group wherever it stands (kAlone), or only with the word 中 after it (kBeforeMiddle).
// A text with no such word has none.
enum class PreferredStart { kNone, kAlone, kBeforeMiddle };
PreferredStart MayStartPreferred(std::string_view surface);

}  // namespace reading
