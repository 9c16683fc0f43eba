// The filter's input, read whole into memory that the filter owns before any of it is
// converted, and checked there as it is read or after, so that the bytes checked are the
// bytes converted whatever another program does to the file meanwhile, and an output that
// is the input file itself (`< f 1<> f`) cannot overwrite text not yet read.
//
// The bytes live in one anonymous mapping. A regular file is read into a mapping of its size
// (pages are touched only by the read that fills them: no zero fill, no copy), a large one in
// parallel pieces with pread; anything else (a pipe, a terminal, a device) is read into a
// mapping that mremap grows, which moves pages rather than copying bytes. Either way the
// descriptor is read to its end, as cat reads it, so that a regular file's offset stands at
// its end afterwards and a file that grew or shrank meanwhile is read as it now is.

#ifndef ORV_APP_INPUT_H
#define ORV_APP_INPUT_H

#include <cstddef>
#include <span>
#include <string_view>

namespace filter {

class InputBuffer {
 public:
  InputBuffer() = default;
  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;
  ~InputBuffer();

  std::string_view Text() const { return {data_, size_}; }
  // Whether all of the text is known to be valid UTF-8: a regular file read in pieces is
  // checked as it is read, a part at a time while its bytes are in the cache, and a pipe or
  // another descriptor that is not a regular file a read at a time. Anything else (more than
  // one input, a smaller regular file, one that grew or shrank meanwhile) is left to the
  // caller.
  bool Checked() const { return checked_; }
  // The text's bytes, for a conversion that writes its output over them.
  std::span<char> Bytes() { return {data_, size_}; }

  // Appends what `fd` holds from where it stands to its end, read by up to `jobs` threads
  // when it is a large regular file; returns 0 or the errno of the failed read (ENOMEM when
  // there is no memory for it).
  int AppendFrom(int fd, unsigned jobs);

  // Appends `bytes`; returns 0 or ENOMEM.
  int Append(std::string_view bytes);

 private:
  // Makes room for at least `more` bytes after the text; returns 0 or ENOMEM.
  int Reserve(std::size_t more);
  // Reads `fd` into the room after the text, growing it, until the end; 0 or an errno. With
  // `check`, checks each read's bytes as they come, for Checked.
  int ReadToEnd(int fd, bool check);
  // Reads `length` bytes of the regular file `fd` from `offset` on, on up to `jobs` threads;
  // returns how many bytes from the start of that stretch were read without a gap. `valid`
  // says whether all `length` bytes were read and are valid UTF-8.
  std::size_t ReadInPieces(int fd, long long offset, std::size_t length, unsigned jobs, int& error,
                           bool& valid);

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool checked_ = false;
};

}  // namespace filter

#endif  // ORV_APP_INPUT_H
