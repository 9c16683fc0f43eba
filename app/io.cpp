/*
 * Gives the filter's descriptors writes that finish, a wait for those not ready, and the final cut
 * of a file converted in place.
 */
#include "app/io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace filter {

// Judges by errno, so it must be called right after the failed call.
bool AwaitedReady(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (AwaitedReady(fd, POLLOUT)) continue;
      return errno;
    }
    // A write may take only part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

bool SameRegularFile(int a, int b) {
  struct stat a_st, b_st;
  return fstat(a, &a_st) == 0 && fstat(b, &b_st) == 0 && S_ISREG(a_st.st_mode) &&
         a_st.st_dev == b_st.st_dev && a_st.st_ino == b_st.st_ino;
}

int EndInPlaceOutput(int in, int out) {
  if (!SameRegularFile(in, out)) return 0;
  const off_t end = lseek(out, 0, SEEK_CUR);
  struct stat st;
  // Cuts only, never extends: an output ending at or past the file's end leaves nothing to remove.
  if (end < 0 || fstat(out, &st) != 0 || end >= st.st_size) return 0;
  return ftruncate(out, end) == 0 ? 0 : errno;
}

}  // namespace filter
