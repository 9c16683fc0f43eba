#pragma once
// What the reading layer checks of MeCab's settings and dictionary before MeCab opens them:
// MeCab maps the dictionary's files and trusts what they say, so a damaged file can crash it
// or make it read past its end, and a settings file that is a FIFO makes it wait for ever.
//
// The files are found as MeCab finds them: the settings file is ~/.mecabrc when it can be
// opened, else the file MECABRC names, else the system's mecabrc; its `dicdir` (with $(rcpath)
// for the settings file's folder; "." when not given) holds dicrc, sys.dic, unk.dic,
// matrix.bin and char.bin, and its `userdic`, when given, names the user's dictionaries. Each
// must be a regular file (opened without blocking, so a FIFO or a device is refused at once)
// whose size agrees with its header:
//   sys.dic, unk.dic and a user dictionary: 72-byte header whose first word XOR 0xEF718F77 is
//     the file's size, version 102, and whose three part sizes fill the rest;
//   matrix.bin: two 16-bit sizes L and R, then L × R 16-bit costs (4 + 2LR bytes);
//   char.bin: a 32-bit count N, N names of 32 bytes, then 65,535 32-bit entries.
// What MeCab makes of bytes that pass these checks is beyond them.

#include <string>
#include <string_view>

namespace reading {

// Where MeCab looks when neither ~/.mecabrc nor MECABRC gives a settings file.
std::string_view SystemSettingsFile();

// An empty string when the settings and every dictionary file pass the checks above, else a
// one-line reason naming the first file that does not.
std::string CheckDictionary();

}  // namespace reading
