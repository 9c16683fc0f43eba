// The filter's --output FILE: the conversion is written to a temporary file beside FILE and
// renamed over it only when the whole run succeeded, so that a failed run leaves an existing
// FILE as it was and a reader of FILE never sees half a conversion. A FILE that exists and is
// no regular file (a device, a FIFO) is written directly instead, and stays what it is.

#ifndef ORV_APP_OUTPUT_H
#define ORV_APP_OUTPUT_H

#include <string>
#include <string_view>

namespace filter {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the temporary file, unless it was renamed over FILE.
  ~OutputFile();

  // Creates the temporary file in FILE's folder (FILE's target, when FILE is a symbolic link),
  // with FILE's permissions when FILE exists, else those that a new file gets; returns 0 or
  // the errno of the failure.
  int Open(std::string_view path);
  int fd() const { return fd_; }
  // Closes the temporary file and renames it over FILE (or closes FILE, written directly);
  // returns 0 or the errno of the failure.
  int Commit();

 private:
  std::string path_;       // FILE, or its target
  std::string temporary_;  // the temporary file's path, while it exists
  int fd_ = -1;
};

// Removes the temporary file of an OutputFile that is open; safe in a signal handler and in
// a new-handler, where a destructor does not run.
void RemoveTemporaryOutput();

}  // namespace filter

#endif  // ORV_APP_OUTPUT_H
