#include "app/input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "app/io.h"
#include "convert/pieces.h"

namespace filter {

namespace {

// The first room made for an input whose size is not known beforehand.
constexpr std::size_t kFirstRoom = 1 << 20;
// Room of at least this many bytes is asked to be backed by huge pages of kHugePage bytes.
constexpr std::size_t kHugePage = 2 << 20;
constexpr std::size_t kHugeFrom = 2 * kHugePage;
// A regular file of at least this many bytes is read on several threads, each reading at
// least this many.
constexpr std::size_t kPiecesFrom = 8 << 20;
// The pipe buffer asked for when the input is a pipe: fewer, larger reads. Linux allows it
// to anyone (fs.pipe-max-size is 1 MiB by default); where it does not, the pipe stays as it is.
constexpr int kPipeBytes = 1 << 20;

std::size_t PageRounded(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// Reads `want` bytes of `fd` from `offset` into `to`; returns how many it read (fewer at the
// file's end) and sets `error` to the errno of a failed read.
std::size_t PreadAll(int fd, char* to, std::size_t want, long long offset, int& error) {
  std::size_t done = 0;
  while (done < want) {
    const ssize_t n = pread(fd, to + done, want - done, static_cast<off_t>(offset + done));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// `bytes` (a multiple of the page size) of fresh memory, or nullptr. Room for a large input
// starts at a huge page's boundary and asks for huge pages: it is read with a page fault
// every 2 MiB instead of every 4 KiB, which halves the time that reading a file into memory
// takes. Where the system has huge pages off, the pages are small.
char* MapRoom(std::size_t bytes) {
  constexpr int kProtection = PROT_READ | PROT_WRITE;
  constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (bytes < kHugeFrom) {
    void* room = mmap(nullptr, bytes, kProtection, kFlags, -1, 0);
    return room == MAP_FAILED ? nullptr : static_cast<char*>(room);
  }
  // A huge page more than asked, trimmed at both ends to the aligned part.
  void* mapped = mmap(nullptr, bytes + kHugePage, kProtection, kFlags, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(mapped);
  const std::size_t head =
      (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  if (head > 0) munmap(start, head);
  if (head < kHugePage) munmap(start + head + bytes, kHugePage - head);
  madvise(start + head, bytes, MADV_HUGEPAGE);
  return start + head;
}

}  // namespace

InputBuffer::~InputBuffer() {
  if (data_ != nullptr) munmap(data_, capacity_);
}

int InputBuffer::Reserve(std::size_t more) {
  if (more <= capacity_ - size_) return 0;
  if (more > SIZE_MAX / 4 - size_) return ENOMEM;
  // Doubling keeps the number of moves small; pages past the text are never touched, so
  // the room costs address space, not memory.
  const std::size_t capacity = PageRounded(std::max(size_ + more, capacity_ * 2));
  char* const room = MapRoom(capacity);
  if (room == nullptr) return ENOMEM;
  // The pages already read move to the start of the new room, which stays aligned for huge
  // pages; no byte is copied.
  if (data_ != nullptr &&
      mremap(data_, capacity_, capacity_, MREMAP_MAYMOVE | MREMAP_FIXED, room) == MAP_FAILED) {
    munmap(room, capacity);
    return ENOMEM;
  }
  data_ = room;
  capacity_ = capacity;
  return 0;
}

int InputBuffer::Append(std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (const int error = Reserve(bytes.size())) return error;
  std::copy(bytes.begin(), bytes.end(), data_ + size_);
  size_ += bytes.size();
  return 0;
}

int InputBuffer::ReadToEnd(int fd) {
  for (;;) {
    if (size_ == capacity_) {
      if (const int error = Reserve(std::max(kFirstRoom, capacity_))) return error;
    }
    const ssize_t n = read(fd, data_ + size_, capacity_ - size_);
    if (n == 0) return 0;
    if (n < 0) {
      if (AwaitedReady(fd, POLLIN)) continue;
      return errno;
    }
    size_ += static_cast<std::size_t>(n);
  }
}

std::size_t InputBuffer::ReadInPieces(int fd, long long offset, std::size_t length, unsigned jobs,
                                      int& error) {
  const std::size_t count = std::min<std::size_t>(jobs, length / kPiecesFrom);
  std::vector<std::size_t> starts, got(count, 0);
  for (std::size_t k = 0; k <= count; ++k) starts.push_back(length / count * k);
  starts.back() = length;
  std::vector<int> errors(count, 0);
  char* const to = data_ + size_;
  const auto read_piece = [&](std::size_t k) {
    got[k] = PreadAll(fd, to + starts[k], starts[k + 1] - starts[k], offset + starts[k], errors[k]);
  };
  // Piece 0 is this thread's, and so is every piece whose thread cannot be started.
  std::size_t started = 1;
  std::vector<std::thread> threads;
  for (; started < count; ++started) {
    try {
      const orv::RecoverableWantOfMemory recoverable;
      threads.emplace_back(read_piece, started);
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  read_piece(0);
  for (std::size_t k = started; k < count; ++k) read_piece(k);
  for (std::thread& thread : threads) thread.join();

  // A file that shrank meanwhile leaves a gap; what follows it is read again, as it now is.
  std::size_t read = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (errors[k] != 0) {
      error = errors[k];
      return read;
    }
    read += got[k];
    if (got[k] < starts[k + 1] - starts[k]) break;
  }
  return read;
}

int InputBuffer::AppendFrom(int fd, unsigned jobs) {
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) {
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= 0 && st.st_size > at) {
      const auto length = static_cast<std::size_t>(st.st_size - at);
      // One byte more than the file, so that the read that sees its end needs no growth.
      if (const int error = Reserve(length + 1)) return error;
      if (jobs > 1 && length >= 2 * kPiecesFrom) {
        int error = 0;
        const std::size_t read = ReadInPieces(fd, at, length, jobs, error);
        if (error != 0) return error;
        size_ += read;
        // The offset where cat would stand; the rest, if the file grew, is read from there.
        if (lseek(fd, at + static_cast<off_t>(read), SEEK_SET) < 0) return errno;
      }
    }
  } else if (S_ISFIFO(st.st_mode) && fcntl(fd, F_GETPIPE_SZ) < kPipeBytes) {
    fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
  }
  return ReadToEnd(fd);
}

}  // namespace filter
