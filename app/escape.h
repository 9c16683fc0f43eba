// User and file text in the filter's messages, made safe for a terminal.

#ifndef ORV_APP_ESCAPE_H
#define ORV_APP_ESCAPE_H

#include <string>
#include <string_view>

namespace filter {

// `bytes` with every byte that could act on a terminal or mislead a reader written as \xNN:
// control characters (C0, DEL and C1), the bidirectional controls that reorder what a line
// shows, a backslash (so that \xNN is always an escape), and the bytes of invalid UTF-8.
// Everything else, Japanese included, stays as it is.
std::string Escaped(std::string_view bytes);

}  // namespace filter

#endif  // ORV_APP_ESCAPE_H
