// The reading layer of a build without MeCab: the same interface, never available.

#include <memory>
#include <string>

#include "reading/reader.h"

namespace reading {

bool CompiledIn() { return false; }

std::shared_ptr<const Model> Model::Open(std::string* why) {
  if (why != nullptr) *why = "this build has no MeCab, so it cannot read kanji";
  return nullptr;
}

std::unique_ptr<Reader> Reader::Open(std::string* why) {
  Model::Open(why);
  return nullptr;
}

}  // namespace reading
