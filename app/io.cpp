#include "app/io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace filter {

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
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int EndInPlaceOutput(int in, int out) {
  struct stat in_st, out_st;
  if (fstat(in, &in_st) != 0 || fstat(out, &out_st) != 0 || !S_ISREG(out_st.st_mode) ||
      in_st.st_dev != out_st.st_dev || in_st.st_ino != out_st.st_ino)
    return 0;
  const off_t end = lseek(out, 0, SEEK_CUR);
  if (end < 0 || end >= out_st.st_size) return 0;
  return ftruncate(out, end) == 0 ? 0 : errno;
}

}  // namespace filter
