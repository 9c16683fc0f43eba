#pragma once
// A long text converted in pieces on several threads and handed out in order.
//
// The text is cut at places where no rule of the conversion looks across (CanCutAfter, or for
// Hiragana and Katakana to each other kana::KanaMappingCanCutBefore), into
// pieces of about PiecePolicy::piece_bytes. Worker threads convert the pieces, each with its
// own StreamConverter (or FuriganaLines, for furigana), while the calling thread writes them
// to the caller's sink in order; at most two pieces per thread are in flight (cut and waiting,
// being converted, or converted and not yet written), so memory stays near the input plus a
// few pieces. The search for a place to cut looks back PiecePolicy::cut_search_bytes at most:
// a stretch with no place to cut is handed, in pieces that do not end it, to the calling
// thread's own converter, which converts it part by part as it is written, with no pass over
// the stretch before.
//
// Given the text to overwrite (a std::span<char>), a converting thread converting from kana
// without reading kanji writes a piece's output over the piece itself for as long as the
// output stays behind what it has read (kana to kana keeps every length or shortens it, kana
// to romaji shortens it): no memory is taken for the converted pieces, and the sink is handed
// bytes of the text. A piece whose output would grow past what was read goes on into memory
// of its own from there.
//
// A thread that cannot be started means fewer threads, down to the calling one alone; the
// output is the same bytes whatever the number of threads. So does a converting thread that
// runs out of memory (std::bad_alloc) while the text of its piece is still as it was: the
// piece goes to the writing thread, which converts it part by part as it writes it, and the
// thread stops; a thread whose start runs out of memory is one that cannot be started. A
// program whose new-handler ends it asks WantOfMemoryIsRecoverable first.
// Any other exception in a worker (out of memory after a piece was partly written over, or
// in a reader) reaches the caller from ConvertInPieces, after every worker has stopped.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "convert/convert.h"
#include "convert/furigana_format.h"

namespace orv {

// Takes the next bytes of the output; returns 0, or an error code (an errno) that ends the
// conversion and is returned from ConvertInPieces.
using PieceSink = std::function<int(std::string_view)>;

// Starts a thread running `work`. The default is std::thread's constructor, which throws
// std::system_error when the system has no thread to give; tests hand in one that fails.
using ThreadStarter = std::thread (*)(std::function<void()> work);

// Where and how large the pieces are. The defaults are the filter's; tests shrink them so
// that a small fixture crosses every boundary.
struct PiecePolicy {
  // A text of more than this many bytes is checked and converted on several threads.
  std::size_t threads_from = 4 << 20;
  // The size that a piece aims at: it ends at the last place to cut before this.
  std::size_t piece_bytes = 1 << 20;
  // The same two when reading kanji, which takes far longer a byte: threads pay from a
  // smaller text on, and small pieces keep every thread busy with little output waiting
  // (two pieces a thread); a line longer than a piece is read on the calling thread.
  std::size_t reading_threads_from = 1 << 20;
  std::size_t reading_piece_bytes = 16 << 10;
  // The text is given to a converter in parts of this many bytes on the calling thread.
  std::size_t part_bytes = 64 * 1024;
  // How far back from where a piece would reach the search for a place to cut goes: where
  // there is none, the piece does not end the stretch, and the calling thread converts it.
  std::size_t cut_search_bytes = 16 * 1024;
  ThreadStarter start_thread = nullptr;
};

// What to convert: the pair and its options, as for StreamConverter. Reading kanji
// (options.reader set, From Hiragana or Katakana), the calling thread reads with
// options.reader and each converting thread with a reader of its own from new_reader, which
// is called once on each of them, perhaps at the same time; a thread for which it gives none
// (or when there is no new_reader) takes no piece, and the calling thread converts what no
// thread is left for. With `furigana` (which needs a job that reads kanji) the text is not
// converted but kept as written, with the readings of its kanji words in `to` and
// options.style, as FuriganaLines writes it.
struct PieceJob {
  Script from;
  std::optional<Script> to;
  Options options;
  std::function<std::unique_ptr<reading::Reader>()> new_reader = nullptr;
  std::optional<FuriganaFormat> furigana = std::nullopt;
};

// Whether running out of memory now, on the calling thread, is something that the code
// running there goes on from with less: a converting thread of ConvertInPieces that reads no
// kanji (its piece goes to the writing thread), or a thread being started (one thread fewer).
// A new-handler that ends the program should throw std::bad_alloc instead when this holds.
bool WantOfMemoryIsRecoverable();

// While it lives, WantOfMemoryIsRecoverable holds on this thread (when `recoverable`): around
// code that catches std::bad_alloc and goes on with less.
class RecoverableWantOfMemory {
 public:
  explicit RecoverableWantOfMemory(bool recoverable = true);
  RecoverableWantOfMemory(const RecoverableWantOfMemory&) = delete;
  RecoverableWantOfMemory& operator=(const RecoverableWantOfMemory&) = delete;
  ~RecoverableWantOfMemory();

 private:
  bool was_;
};

// The offset of the first byte of `text` that is not well-formed UTF-8, or kana::kValidUtf8,
// as kana::FindInvalidUtf8 gives it, with a long text checked on `jobs` threads.
std::size_t FindInvalidUtf8InPieces(std::string_view text, unsigned jobs,
                                    const PiecePolicy& policy = {});

// Converts the valid UTF-8 `text` as Convert converts the whole and hands the result to
// `sink` in order: on `jobs` threads when the text is longer than policy.threads_from (or
// reading_threads_from), else on the calling thread, part by part. Returns 0 or the first error
// code `sink` returned.
int ConvertInPieces(const PieceJob& job, std::string_view text, unsigned jobs,
                    const PieceSink& sink, const PiecePolicy& policy = {});

// The same, with the text the caller's to overwrite: the converting threads may write the
// converted pieces over it, and what it holds afterwards is of no use. The bytes handed to
// `sink` are the same.
int ConvertInPieces(const PieceJob& job, std::span<char> text, unsigned jobs, const PieceSink& sink,
                    const PiecePolicy& policy = {});

}  // namespace orv
