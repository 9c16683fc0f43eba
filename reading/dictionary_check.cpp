/*
 * Checks MeCab's settings and dictionary files without loading them into MeCab, and answers with
 * an empty string or a one-line reason. CheckDictionary picks the settings file, reads it and then
 * the dictionary folder's dicrc into one Settings, and passes the binary files they lead to on to
 * CheckBinary. Both readers open through File, which owns the descriptor, and OpenRegular, which
 * refuses anything but a regular file before a byte is read. The order matters: dicrc can be found
 * only once dicdir is known, and the user dictionaries only once both settings files are read.
 */
#include "reading/dictionary_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <ios>
#include <string>
#include <string_view>
#include <vector>

#ifndef ORV_MECAB_SYSTEM_RC
#define ORV_MECAB_SYSTEM_RC "/etc/mecabrc"
#endif

namespace reading {
namespace {

// The most a settings file may hold; MeCab's own are a few hundred bytes.
constexpr off_t kMostSettingsBytes = 1 << 20;

// An open file, closed when it goes.
class File {
 public:
  explicit File(const std::string& path)
      : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {}
  ~File() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would hold the same descriptor, and both destructors would close it.
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Whether all of [at, at + size) could be read into `into`. The bytes come through the
  // C++ library's file buffer on a copy of the descriptor, which it closes.
  bool Read(off_t at, void* into, std::size_t size) const {
    // The duplicate shares its file offset with fd_, which does not matter because each Read seeks
    // to `at` first.
    const int copy = dup(fd_);
    if (copy < 0) return false;
    __gnu_cxx::stdio_filebuf<char> buffer(copy, std::ios::in | std::ios::binary);
    if (buffer.pubseekpos(at, std::ios::in) != std::streampos(at)) return false;
    return buffer.sgetn(static_cast<char*>(into), static_cast<std::streamsize>(size)) ==
           static_cast<std::streamsize>(size);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The reason the file `what` `path` is no regular file that can be read, or empty; `size`
// gets its size.
std::string OpenRegular(const File& file, std::string_view what, const std::string& path,
                        off_t& size) {
  const std::string named = std::string(what) + " " + path;
  if (!file.IsOpen()) return "cannot open " + named + ": " + std::strerror(errno);
  struct stat st {};
  if (fstat(file.fd(), &st) != 0) return "cannot examine " + named + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return named + " is not a regular file";
  // Written on this path alone, so it means nothing to a caller that got a reason.
  size = st.st_size;
  return {};
}

// Copies the bytes because a field inside a byte array need not be aligned for a 32-bit load; they
// are taken in the machine's own byte order.
std::uint32_t Word32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

enum class Kind { kDictionary, kMatrix, kCharacters };

// Checks one binary file of the dictionary against its header.
std::string CheckBinary(const std::string& path, Kind kind) {
  const File file(path);
  off_t size = 0;
  if (std::string why = OpenRegular(file, "MeCab's dictionary file", path, size); !why.empty())
    return why;
  const auto bytes = static_cast<std::uint64_t>(size);
  const std::string damaged = "MeCab's dictionary file " + path + " is damaged: ";
  switch (kind) {
    case Kind::kDictionary: {
      // magic, version, type, lexsize, lsize, rsize, dsize, tsize, fsize, dummy; charset[32].
      unsigned char head[72];
      if (bytes < sizeof head || !file.Read(0, head, sizeof head))
        return damaged + "shorter than its header";
      constexpr std::uint32_t kMagic = 0xEF718F77;
      constexpr std::uint32_t kVersion = 102;
      // A 400-byte file must start with 400 XOR kMagic, and its three part sizes must then add up
      // to 328.
      if ((Word32(head) ^ kMagic) != bytes)
        return damaged + "its size is not the size its header gives";
      if (Word32(head + 4) != kVersion) return damaged + "not of the version MeCab reads";
      // Widening the first term makes the whole sum 64-bit, so large part sizes cannot wrap round
      // to a small total that happens to fit.
      const std::uint64_t parts =
          std::uint64_t{Word32(head + 24)} + Word32(head + 28) + Word32(head + 32);
      if (sizeof head + parts != bytes) return damaged + "its parts do not fill it";
      return {};
    }
    case Kind::kMatrix: {
      unsigned char head[4];
      if (bytes < sizeof head || !file.Read(0, head, sizeof head))
        return damaged + "shorter than its header";
      // Each size is at most 65,535 and held in 64 bits, so the product cannot overflow. With
      // sizes 3 and 2 the file must have 4 + 2 × 3 × 2 = 16 bytes.
      const std::uint64_t left = head[0] | (head[1] << 8), right = head[2] | (head[3] << 8);
      if (4 + 2 * left * right != bytes)
        return damaged + "its size is not the size its header gives";
      return {};
    }
    case Kind::kCharacters: {
      unsigned char head[4];
      if (bytes < sizeof head || !file.Read(0, head, sizeof head))
        return damaged + "shorter than its header";
      // With a count of 11 this is 4 + 352 + 262,140 = 262,496 bytes.
      if (4 + 32 * std::uint64_t{Word32(head)} + 4 * 0xFFFFull != bytes)
        return damaged + "its size is not the size its header gives";
      return {};
    }
  }
  return {};
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A settings file read as MeCab reads one: `key = value` lines; lines starting with ; or #
// and lines without = are skipped. `value` gets the value of `key`, or stays as it is.
struct Settings {
  std::string dicdir, userdic;
  // Kept apart from the values so that an empty one, as in `userdic =`, still counts as given and
  // is not replaced later.
  bool has_dicdir = false, has_userdic = false;
};

std::string ReadSettings(const std::string& path, Settings& settings) {
  const File file(path);
  off_t size = 0;
  if (std::string why = OpenRegular(file, "MeCab's settings file", path, size); !why.empty())
    return why;
  if (size > kMostSettingsBytes) return "MeCab's settings file " + path + " is too large";
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!file.Read(0, text.data(), text.size())) return "cannot read " + path;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // The last line may have no newline; then everything left is dropped, because npos + 1 would
    // wrap to 0 and the loop would never end.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Looks at the untrimmed line, so an indented # does not make a comment; its text becomes part
    // of a key that matches nothing.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string value(Trimmed(line.substr(equals + 1)));
    // What the first file gives stays: the dictionary's dicrc does not override mecabrc.
    if (key == "dicdir" && !settings.has_dicdir) {
      settings.dicdir = value;
      settings.has_dicdir = true;
    } else if (key == "userdic" && !settings.has_userdic) {
      settings.userdic = value;
      settings.has_userdic = true;
    }
  }
  return {};
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "/etc/mecabrc" gives "/etc", "mecabrc" gives ".", and "/mecabrc" gives an empty string, so
  // that "$(rcpath)/dic" becomes "/dic".
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string_view SystemSettingsFile() { return ORV_MECAB_SYSTEM_RC; }

std::string CheckDictionary() {
  std::string rc;
  if (const char* home = std::getenv("HOME"); home != nullptr) {
    const std::string own = std::string(home) + "/.mecabrc";
    // Tests only whether the file opens. A ~/.mecabrc that opens but is a directory is still
    // chosen, and ReadSettings then refuses it instead of trying the next place.
    if (File(own).IsOpen()) rc = own;
  }
  if (rc.empty()) {
    // An empty MECABRC leaves `rc` empty, so the system's file is used.
    if (const char* named = std::getenv("MECABRC"); named != nullptr) rc = named;
  }
  if (rc.empty()) rc = std::string(SystemSettingsFile());

  Settings settings;
  if (std::string why = ReadSettings(rc, settings); !why.empty()) return why;
  std::string dicdir = settings.has_dicdir ? settings.dicdir : ".";
  if (const std::size_t at = dicdir.find("$(rcpath)"); at != std::string::npos)
    dicdir.replace(at, 9, Folder(rc));
  // `dicdir` is already fixed here, so a dicdir line in dicrc changes nothing; a userdic line
  // counts if the first file had none.
  if (std::string why = ReadSettings(dicdir + "/dicrc", settings); !why.empty()) return why;

  const struct {
    const char* name;
    Kind kind;
  } kFiles[] = {{"sys.dic", Kind::kDictionary},
                {"unk.dic", Kind::kDictionary},
                {"matrix.bin", Kind::kMatrix},
                {"char.bin", Kind::kCharacters}};
  for (const auto& f : kFiles) {
    if (std::string why = CheckBinary(dicdir + "/" + f.name, f.kind); !why.empty()) return why;
  }
  // Entries are split at commas and blank ones skipped: "a.dic, ,b.dic" checks a.dic and b.dic.
  std::string_view users = settings.userdic;
  while (!users.empty()) {
    const std::size_t comma = users.find(',');
    const std::string_view user = Trimmed(users.substr(0, comma));
    users.remove_prefix(comma == std::string_view::npos ? users.size() : comma + 1);
    if (user.empty()) continue;
    if (std::string why = CheckBinary(std::string(user), Kind::kDictionary); !why.empty())
      return why;
  }
  return {};
}

}  // namespace reading
