#include "app/input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <latch>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "app/io.h"
#include "convert/pieces.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"

namespace filter {

namespace {

// The first room made for an input whose size is not known beforehand.
constexpr std::size_t kFirstRoom = 1 << 20;
// Room of at least this many bytes is asked to be backed by huge pages of kHugePage bytes.
constexpr std::size_t kHugePage = 2 << 20;
constexpr std::size_t kHugeFrom = 2 * kHugePage;
// A regular file of at least this many bytes is read on several threads.
constexpr std::size_t kPiecesFrom = 16 << 20;
// Each thread reads at least this many bytes, from a huge page's boundary in the room on, so
// that no two threads fault in the same page.
constexpr std::size_t kLeastPiece = kHugePage;
// A file read in pieces is read and checked this many bytes at a time, which the check reads
// again while they are in the cache.
constexpr std::size_t kCheckedPart = 1 << 20;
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
  checked_ = false;
  if (bytes.empty()) return 0;
  if (const int error = Reserve(bytes.size())) return error;
  std::copy(bytes.begin(), bytes.end(), data_ + size_);
  size_ += bytes.size();
  return 0;
}

int InputBuffer::ReadToEnd(int fd, bool check) {
  const bool alone = size_ == 0;
  std::size_t checked = size_;  // what is read is valid UTF-8 up to here, a character start
  bool valid = true;
  for (;;) {
    if (size_ == capacity_) {
      if (const int error = Reserve(std::max(kFirstRoom, capacity_))) return error;
    }
    const ssize_t n = read(fd, data_ + size_, capacity_ - size_);
    if (n == 0) break;
    if (n < 0) {
      if (AwaitedReady(fd, POLLIN)) continue;
      return errno;
    }
    size_ += static_cast<std::size_t>(n);
    if (check && valid) {
      const std::string_view part(data_ + checked, size_ - checked);
      const std::size_t whole = kana::utf8::WholeCharactersEnd(part);
      valid = kana::FindInvalidUtf8(part.substr(0, whole)) == kana::kValidUtf8;
      checked += whole;
    }
  }
  if (check) {
    checked_ = alone && valid &&
               kana::FindInvalidUtf8(std::string_view(data_ + checked, size_ - checked)) ==
                   kana::kValidUtf8;
  }
  return 0;
}

std::size_t InputBuffer::ReadInPieces(int fd, long long offset, std::size_t length, unsigned jobs,
                                      int& error, bool& valid) {
  const std::size_t count = std::min<std::size_t>(jobs, length / kLeastPiece);
  char* const to = data_ + size_;
  // Spaced at least kLeastPiece apart, each start but the first is put back to a page
  // boundary and stays after the one before.
  std::vector<std::size_t> starts = {0}, got(count, 0);
  for (std::size_t k = 1; k < count; ++k) {
    const auto at = reinterpret_cast<std::uintptr_t>(to + length / count * k);
    starts.push_back(length / count * k - at % kHugePage);
  }
  starts.push_back(length);
  std::vector<int> errors(count, 0);
  // Each piece checks the characters that start in it and end before its end, [first, last),
  // a part at a time as it is read; what lies between one piece's last and the next one's
  // first (a character cut by the boundary) is checked once all are read. Valid stretches
  // that follow one another make valid UTF-8.
  std::vector<std::size_t> first(starts.begin(), starts.end() - 1), last(count, 0);
  std::vector<char> piece_valid(count, 0);
  const auto read_piece = [&](std::size_t k) {
    const std::size_t end = starts[k + 1];
    std::size_t at = starts[k];
    std::size_t checked = at;
    bool ok = true;
    while (at < end) {
      const std::size_t want = std::min(kCheckedPart, end - at);
      const std::size_t n = PreadAll(fd, to + at, want, offset + at, errors[k]);
      if (k > 0 && at == starts[k]) {
        // Up to three continuation bytes at its start end the character before it.
        while (checked < at + n && checked - at < 3 &&
               kana::utf8::IsContinuation(static_cast<unsigned char>(to[checked])))
          ++checked;
        first[k] = checked;
      }
      at += n;
      const std::string_view part(to + checked, at - checked);
      const std::size_t whole = kana::utf8::WholeCharactersEnd(part);
      ok = ok && kana::FindInvalidUtf8(part.substr(0, whole)) == kana::kValidUtf8;
      checked += whole;
      if (n < want) break;
    }
    got[k] = at - starts[k];
    last[k] = checked;
    piece_valid[k] = ok;
  };
  // Piece 0 is this thread's, and so is every piece whose thread cannot be started.
  std::size_t started = 1;
  std::vector<std::thread> threads;
  std::latch go(1);
  for (; started < count; ++started) {
    try {
      const orv::RecoverableWantOfMemory recoverable;
      threads.emplace_back([&, started] {
        go.wait();
        read_piece(started);
      });
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  go.count_down();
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
  valid = read == length;
  for (std::size_t k = 0; valid && k < count; ++k) {
    const std::size_t next = k + 1 < count ? first[k + 1] : length;
    valid = piece_valid[k] != 0 && kana::FindInvalidUtf8(std::string_view(
                                       to + last[k], next - last[k])) == kana::kValidUtf8;
  }
  return read;
}

int InputBuffer::AppendFrom(int fd, unsigned jobs) {
  checked_ = false;
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) {
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= 0 && st.st_size > at) {
      const auto length = static_cast<std::size_t>(st.st_size - at);
      // One byte more than the file, so that the read that sees its end needs no growth.
      if (const int error = Reserve(length + 1)) return error;
      if (jobs > 1 && length >= kPiecesFrom) {
        const bool alone = size_ == 0;
        int error = 0;
        bool valid = false;
        const std::size_t read = ReadInPieces(fd, at, length, jobs, error, valid);
        if (error != 0) return error;
        size_ += read;
        // The offset where cat would stand; the rest, if the file grew, is read from there.
        if (lseek(fd, at + static_cast<off_t>(read), SEEK_SET) < 0) return errno;
        if (const int error = ReadToEnd(fd, false)) return error;
        checked_ = alone && valid && size_ == read;
        return 0;
      }
    }
    return ReadToEnd(fd, false);
  }
  if (S_ISFIFO(st.st_mode) && fcntl(fd, F_GETPIPE_SZ) < kPipeBytes) {
    fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
  }
  // A pipe gives a part at a time, each checked as it comes while the program that writes
  // the next one is still at it.
  return ReadToEnd(fd, true);
}

}  // namespace filter
