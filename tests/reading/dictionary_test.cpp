// A damaged copy of MeCab's dictionary, or settings that name something other than a regular
// file, leaves reading kanji unavailable with a reason naming the file, before MeCab maps any
// of it: never a crash, never a wait on a FIFO.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "reading/dictionary_check.h"
#include "reading/reader.h"

namespace {

namespace fs = std::filesystem;

// The folder of the dictionary MeCab reads by default, from the system's settings file.
std::string SystemDictionary() {
  std::ifstream rc{std::string(reading::SystemSettingsFile())};
  for (std::string line; std::getline(rc, line);) {
    const std::size_t equals = line.find('=');
    if (line.rfind("dicdir", 0) != 0 || equals == std::string::npos) continue;
    std::string dir = line.substr(equals + 1);
    dir.erase(0, dir.find_first_not_of(" \t"));
    dir.erase(dir.find_last_not_of(" \t\r") + 1);
    return dir;
  }
  return {};
}

// The first `most` bytes of a file, or all of it.
std::string Bytes(const fs::path& path, std::size_t most = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::min<std::size_t>(most, fs::file_size(path)), '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  return bytes;
}
void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

enum class Damage {
  kTruncated,    // only its first 4,096 bytes (or first half, if smaller)
  kWrongSize,    // its header gives a size one larger than the file's
  kOneByteMore,  // a byte added at the end, header unchanged
  kFifo,         // a FIFO in its place
  kDirectory,    // a folder in its place
  kMissing,      // not there
};

struct Damaged {
  const char* name;
  const char* file;  // in the dictionary's folder; "mecabrc" is the settings file itself
  Damage damage;
};
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

// clang-format off
constexpr Damaged kDamaged[] = {
    {"SysDicTruncated", "sys.dic", Damage::kTruncated},
    {"SysDicFifo", "sys.dic", Damage::kFifo},
    {"UnkDicWrongSize", "unk.dic", Damage::kWrongSize},
    {"UnkDicOneByteMore", "unk.dic", Damage::kOneByteMore},
    {"UnkDicMissing", "unk.dic", Damage::kMissing},
    {"MatrixTruncated", "matrix.bin", Damage::kTruncated},
    {"MatrixWrongSize", "matrix.bin", Damage::kWrongSize},
    {"MatrixDirectory", "matrix.bin", Damage::kDirectory},
    {"CharBinOneByteMore", "char.bin", Damage::kOneByteMore},
    {"CharBinWrongSize", "char.bin", Damage::kWrongSize},
    {"DicrcFifo", "dicrc", Damage::kFifo},
    {"SettingsFifo", "mecabrc", Damage::kFifo},
    {"SettingsDirectory", "mecabrc", Damage::kDirectory},
};
// clang-format on

class DamagedDictionary : public testing::TestWithParam<Damaged> {
 protected:
  void SetUp() override {
    if (!reading::CompiledIn()) GTEST_SKIP() << "built without MeCab";
    source_ = SystemDictionary();
    if (source_.empty() || !fs::exists(fs::path(source_) / "sys.dic"))
      GTEST_SKIP() << "no dictionary (" << reading::kDictionaryPackage << ")";
    dir_ = fs::path(testing::TempDir()) / (std::string("orv-damaged-") + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dic");
    // The dictionary's files as links to the real ones; the damaged one a file of its own.
    for (const char* f : {"sys.dic", "unk.dic", "matrix.bin", "char.bin", "dicrc"})
      fs::create_symlink(fs::path(source_) / f, dir_ / "dic" / f);
    Write(dir_ / "mecabrc", "dicdir = " + (dir_ / "dic").string() + "\n");
    saved_home_ = Saved("HOME");
    saved_rc_ = Saved("MECABRC");
    setenv("HOME", dir_.c_str(), 1);  // no ~/.mecabrc to come first
    setenv("MECABRC", (dir_ / "mecabrc").c_str(), 1);
  }
  void TearDown() override {
    Restore("HOME", saved_home_);
    Restore("MECABRC", saved_rc_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Puts the damaged file in place and returns its path.
  fs::path Damage(const Damaged& d) {
    const fs::path path =
        std::string_view(d.file) == "mecabrc" ? dir_ / "mecabrc" : dir_ / "dic" / d.file;
    // Only the bytes a row keeps are read: sys.dic is large.
    std::string bytes = d.damage == Damage::kTruncated ? Bytes(path, 2 * 4096)
                        : d.damage == Damage::kWrongSize || d.damage == Damage::kOneByteMore
                            ? Bytes(path)
                            : std::string();
    const std::size_t size = fs::file_size(path);
    fs::remove(path);
    switch (d.damage) {
      case Damage::kTruncated:
        bytes.resize(std::min<std::size_t>(4096, size / 2));
        Write(path, bytes);
        break;
      case Damage::kWrongSize:
        // The first byte is the lowest of the size (a dictionary's XOR a magic number, a
        // matrix's its first dimension, char.bin's its count of names).
        if (!bytes.empty()) ++bytes[0];
        Write(path, bytes);
        break;
      case Damage::kOneByteMore:
        bytes.push_back('\0');
        Write(path, bytes);
        break;
      case Damage::kFifo:
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
      case Damage::kDirectory:
        fs::create_directory(path);
        break;
      case Damage::kMissing:
        break;
    }
    return path;
  }

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v) {
      setenv(name, v->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::string source_;
  fs::path dir_;
  std::optional<std::string> saved_home_, saved_rc_;
};

// The copy opens as it is, so that each damaged row fails for its damage alone.
TEST_P(DamagedDictionary, IsRefusedWithAReasonNamingTheFile) {
  EXPECT_EQ(reading::CheckDictionary(), "");
  const fs::path path = Damage(GetParam());
  std::string why;
  const std::unique_ptr<reading::Reader> reader = reading::Reader::Open(&why);
  EXPECT_EQ(reader, nullptr);
  EXPECT_NE(why.find(path.string()), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos) << why;
}
INSTANTIATE_TEST_SUITE_P(Damaged, DamagedDictionary, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<Damaged>& i) { return i.param.name; });

}  // namespace
