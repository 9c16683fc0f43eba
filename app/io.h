// Reads and writes on the filter's descriptors that wait, rather than fail, when a
// descriptor handed down non-blocking is not ready yet.

#ifndef ORV_APP_IO_H
#define ORV_APP_IO_H

#include <string_view>

namespace filter {

// Whether a failed read or write only means that `fd`, handed down non-blocking by whoever
// started the program, is not ready yet (or that a signal came); then this waits until it is.
bool AwaitedReady(int fd, short events);

// Writes all of `bytes` to `fd`; returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes);

// Whether the descriptors `a` and `b` are open on the same regular file.
bool SameRegularFile(int a, int b);

// When `out` is the same regular file as `in` (conversion in place, `< f 1<> f`), cuts the
// file where the output ends: a conversion shorter than its text leaves none of the text
// after it. Returns 0 or the errno of the failed truncation.
int EndInPlaceOutput(int in, int out);

}  // namespace filter

#endif  // ORV_APP_IO_H
