#include "window/conversion_dispatch.h"

namespace orv {
std::u32string Convert(Script, std::optional<Script>, std::u32string_view text) {
  return std::u32string(text);
}
}  // namespace orv
