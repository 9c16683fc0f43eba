#include "app/output.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace filter {

namespace {

// The path of the temporary file that exists now, for RemoveTemporaryOutput.
char temporary_path[PATH_MAX + 32];

}  // namespace

void RemoveTemporaryOutput() {
  if (temporary_path[0] != '\0') unlink(temporary_path);
  temporary_path[0] = '\0';
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) RemoveTemporaryOutput();
}

int OutputFile::Open(std::string_view path) {
  path_ = std::string(path);
  if (char* target = realpath(path_.c_str(), nullptr)) {
    path_ = target;
    std::free(target);
  }
  // A FILE that is no regular file (a device such as /dev/null, a FIFO, a terminal) is written
  // where it is, as a shell's > writes it: a file renamed over it would take its place.
  struct stat existing;
  if (stat(path_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    fd_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    return fd_ < 0 ? errno : 0;
  }
  const std::size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::string temporary = folder + "." + name + ".orv-convert-XXXXXX";
  if (temporary.size() >= sizeof temporary_path) return ENAMETOOLONG;
  fd_ = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd_ < 0) return errno;
  temporary_ = temporary;
  std::memcpy(temporary_path, temporary.c_str(), temporary.size() + 1);
  struct stat st;
  mode_t mode;
  if (stat(path_.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd_, mode) != 0) return errno;
  return 0;
}

int OutputFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return errno;
  if (temporary_.empty()) return 0;  // written where it is
  if (rename(temporary_.c_str(), path_.c_str()) != 0) return errno;
  temporary_.clear();
  temporary_path[0] = '\0';
  return 0;
}

}  // namespace filter
