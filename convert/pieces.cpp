#include "convert/pieces.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "convert/plan.h"
#include "convert/stream_converter.h"
#include "kana/cut_points.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"
#include "reading/reader.h"

namespace orv {
namespace {

using kana::utf8::IsContinuation;
using kana::utf8::SequenceLength;

// WantOfMemoryIsRecoverable on this thread.
thread_local bool recoverable_here = false;

// Where the character around `at` starts in the valid UTF-8 `text`.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

// Places to cut the valid UTF-8 text so that the pieces convert one by one to what the whole
// converts to: right after a character for which CanCutAfter holds, or, for a plan that only
// maps kana, before any character but a half-width voicing mark.
class Cutter {
 public:
  Cutter(Script from, std::optional<Script> to, const Options& options)
      : from_(from), options_(options), maps_kana_only_(PlanFor(from, to, options).MapsKanaOnly()) {
    for (char32_t c = 0; c < 0x80; ++c) ascii_[c] = CanCutAfter(c, from, options);
  }

  // The last place to cut in (low, high] of `text`, or `low` when there is none.
  std::size_t LastBefore(std::string_view text, std::size_t low, std::size_t high) const {
    std::size_t end = CharacterStart(text, high);
    while (end > low) {
      const std::size_t start = CharacterStart(text, end - 1);
      if (CutsBetween(text.substr(start, end - start), text.substr(end))) return end;
      end = start;
    }
    return low;
  }

 private:
  // Whether a cut may go between `character` and the text `after` it.
  bool CutsBetween(std::string_view character, std::string_view after) const {
    if (maps_kana_only_) {
      const std::size_t next = SequenceLength(static_cast<unsigned char>(after[0]));
      return kana::KanaMappingCanCutBefore(kana::DecodeCharacter(after.substr(0, next)));
    }
    if (character.size() == 1) return ascii_[static_cast<unsigned char>(character[0])];
    return CanCutAfter(kana::DecodeCharacter(character), from_, options_);
  }

  Script from_;
  Options options_;
  bool maps_kana_only_;
  bool ascii_[0x80];  // CanCutAfter of each ASCII character, by its code
};

// What converts the pieces on one thread: the job's StreamConverter, or with furigana its
// FuriganaLines, on `options` (the job's, with the thread's own reader).
class PieceConverter {
 public:
  PieceConverter(const PieceJob& job, const Options& options, TextEnds ends) {
    if (job.furigana) {
      furigana_.emplace(*options.reader, *job.furigana, job.to, options.style);
    } else {
      stream_.emplace(job.from, job.to, options, ends);
    }
  }

  // Whether a whole piece may be given at once: what is decoded stays small anyway, as the
  // converter runs on UTF-8 bytes, or decodes one line at a time.
  bool TakesWholePieces() const { return furigana_ || stream_->OnUtf8(); }

  // StreamConverter::Reserve; a reader's lines take what they need as they come.
  void Reserve(std::size_t part_bytes) {
    if (stream_) stream_->Reserve(part_bytes);
  }

  void FeedUtf8(std::string_view part, bool last, std::string& out) {
    if (furigana_) {
      furigana_->FeedUtf8(part, last, out);
    } else {
      stream_->FeedUtf8(part, last, out);
    }
  }

 private:
  std::optional<StreamConverter> stream_;
  std::optional<FuriganaLines> furigana_;
};

// Converts `text` with `converter`, appending to `out`; `converter` is left ready for a new
// text.
void ConvertWhole(PieceConverter& converter, std::string_view text, std::size_t part_bytes,
                  std::string& out) {
  if (converter.TakesWholePieces()) {
    converter.FeedUtf8(text, true, out);
    return;
  }
  // On code points a part at a time, so that what is decoded stays small.
  std::size_t pos = 0;
  do {
    const std::size_t size = std::min(part_bytes, text.size() - pos);
    converter.FeedUtf8(text.substr(pos, size), pos + size == text.size(), out);
    pos += size;
  } while (pos < text.size());
}

// Converts `text` as ConvertWhole does, a part at a time through `scratch`, and writes what
// comes out over `text` itself for as long as it stays behind the bytes handed to the
// converter, which holds on to none of them once it returns. From the first part whose output
// would reach past them, it and the rest are appended to `out`. `kept` counts, as it goes, the
// bytes at the start of `text` that hold the converted text; what `out` holds follows them.
void ConvertOver(PieceConverter& converter, std::span<char> text, std::size_t part_bytes,
                 std::string& scratch, std::string& out, std::size_t& kept) {
  kept = 0;
  std::size_t pos = 0;
  do {
    const std::size_t size = std::min(part_bytes, text.size() - pos);
    scratch.clear();
    converter.FeedUtf8({text.data() + pos, size}, pos + size == text.size(), scratch);
    pos += size;
    if (scratch.size() > pos - kept) {
      // The rest as ConvertWhole converts a piece, whose output takes its memory at once.
      out.append(scratch);
      if (pos < text.size())
        ConvertWhole(converter, {text.data() + pos, text.size() - pos}, part_bytes, out);
      return;
    }
    std::copy(scratch.begin(), scratch.end(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += scratch.size();
  } while (pos < text.size());
}

// Converts the valid UTF-8 `text` and hands it to `sink` part by part, each part's output in
// `out`; returns 0 or the sink's error. With `ends` false the text goes on in the next call, and
// what the converter cannot decide yet waits for it.
int ConvertAndHand(PieceConverter& converter, std::string_view text, bool ends,
                   std::size_t part_bytes, const PieceSink& sink, std::string& out) {
  std::size_t pos = 0;
  do {
    const std::size_t size = std::min(part_bytes, text.size() - pos);
    out.clear();
    converter.FeedUtf8(text.substr(pos, size), ends && pos + size == text.size(), out);
    pos += size;
    if (const int error = sink(out)) return error;
  } while (pos < text.size());
  return 0;
}

// `jobs`, but no more than one thread for each piece of that many bytes in `text`.
unsigned ThreadsFor(std::string_view text, unsigned jobs, std::size_t piece_bytes) {
  return static_cast<unsigned>(std::clamp<std::size_t>(text.size() / piece_bytes, 1, jobs));
}

std::thread Start(const PiecePolicy& policy, std::function<void()> work) {
  if (policy.start_thread != nullptr) return policy.start_thread(std::move(work));
  return std::thread(std::move(work));
}

// Joins every thread it holds when it goes, whatever was thrown meanwhile.
struct JoinAll {
  std::vector<std::thread>& threads;
  ~JoinAll() {
    for (std::thread& thread : threads) thread.join();
  }
};

// Threads that convert the pieces of a text while one thread writes them in order. At most
// `slots` pieces are in flight: cut and waiting, being converted, or converted and not yet
// written.
class PieceConverters {
 public:
  struct Piece {
    std::string_view text;
    bool by_writer = false;  // converted by the writing thread as it writes it
    bool ends = true;        // ends at a place to cut; else the next piece goes on from it
    bool ready = false;
    char* own = nullptr;   // the piece's bytes, when its output may be written over them
    std::size_t kept = 0;  // the bytes of its output written over its start (own only)
    std::string out;       // its output, or what follows the kept bytes
  };

  // Starts up to `threads` threads: as many as the system gives, perhaps none, with room for
  // `slots_per_thread` pieces in flight for each thread started (and the writing thread).
  PieceConverters(const PieceJob& job, unsigned threads, std::size_t slots_per_thread,
                  const PiecePolicy& policy) {
    threads_.reserve(threads);
    for (unsigned k = 0; k < threads; ++k) {
      // Counted before it starts, as it may give up at once.
      Working(+1);
      try {
        const RecoverableWantOfMemory recoverable;
        threads_.push_back(
            Start(policy, [this, job, part = policy.part_bytes] { Work(job, part); }));
      } catch (const std::system_error&) {
        Working(-1);
        break;
      } catch (const std::bad_alloc&) {
        Working(-1);
        break;
      } catch (...) {
        Working(-1);
        Stop();
        throw;
      }
    }
    // No thread looks at a piece before the first is added.
    const std::lock_guard lock(mutex_);
    pieces_.resize(slots_per_thread * std::max<std::size_t>(1, threads_.size()));
  }
  PieceConverters(const PieceConverters&) = delete;
  PieceConverters& operator=(const PieceConverters&) = delete;
  ~PieceConverters() { Stop(); }

  bool Full() const { return cut_count_ - written_ == pieces_.size(); }
  bool Empty() const { return cut_count_ == written_; }

  // Adds the next piece; it is the writing thread's to convert when `by_writer`, or when no
  // converting thread is working. With `own`, the piece's bytes, its output may be written
  // over them.
  void Add(std::string_view text, bool by_writer, bool ends, char* own) {
    {
      const std::lock_guard lock(mutex_);
      by_writer = by_writer || working_ == 0;
      Piece& piece = pieces_[cut_count_ % pieces_.size()];
      piece.text = text;
      piece.by_writer = by_writer;
      piece.ends = ends;
      piece.ready = by_writer;
      piece.own = own;
      piece.kept = 0;
      piece.out.clear();
      ++cut_count_;
    }
    if (!by_writer) cut_.notify_one();
  }

  // The oldest piece not yet written, once it is converted, or once it is the writer's to
  // convert: from the start, or because no converting thread is left to take it. What a
  // converting thread threw (out of memory) is thrown here, on the writing thread.
  Piece& Oldest() {
    std::unique_lock lock(mutex_);
    Piece& piece = pieces_[written_ % pieces_.size()];
    converted_.wait(lock, [&] { return piece.ready || working_ == 0 || failure_ != nullptr; });
    if (failure_ != nullptr) std::rethrow_exception(failure_);
    if (!piece.ready) piece.by_writer = true;
    return piece;
  }

  // The oldest piece is written; its place is free for the next one.
  void Written() {
    const std::lock_guard lock(mutex_);
    // No thread takes a piece that is already written.
    taken_ = std::max(taken_, ++written_);
  }

 private:
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cut_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

  void Work(const PieceJob& job, std::size_t part_bytes) {
    Piece* converting = nullptr;  // the piece this thread is converting, if any
    try {
      // Reading kanji, each thread has a reader of its own; one that cannot have one leaves
      // its share to the others, or to the writing thread when it was the last.
      Options options = job.options;
      std::unique_ptr<reading::Reader> reader;
      if (ReadsKanji(job.from, options)) {
        if (job.new_reader) reader = job.new_reader();
        if (reader == nullptr) return GiveUp();
        options.reader = reader.get();
      }
      // What a reader does when memory runs out is its own; a converting thread that reads
      // no kanji gives its piece back.
      const RecoverableWantOfMemory recoverable(reader == nullptr);
      // The memory for a part is taken before any piece, so that a piece written over stops
      // for want of memory (and cannot be given back) only in a run that waits whole.
      PieceConverter converter(job, options, TextEnds::kInnerPiece);
      converter.Reserve(part_bytes);
      // A part's output on its way over the piece. Its room stays under the size from which
      // glibc gives a block a mapping of its own (128 KiB, for parts of 64 KiB): unmapping one
      // when the thread ends would stop every core that the program runs on to flush its
      // TLB, for every thread in turn.
      std::string scratch;
      scratch.reserve(part_bytes + part_bytes / 2);
      std::unique_lock lock(mutex_);
      for (;;) {
        cut_.wait(lock, [&] { return stopping_ || taken_ < cut_count_; });
        if (stopping_) return;
        Piece& piece = pieces_[taken_++ % pieces_.size()];
        if (piece.by_writer) continue;
        converting = &piece;
        lock.unlock();
        if (piece.own != nullptr) {
          ConvertOver(converter, {piece.own, piece.text.size()}, part_bytes, scratch, piece.out,
                      piece.kept);
        } else {
          ConvertWhole(converter, piece.text, part_bytes, piece.out);
        }
        lock.lock();
        converting = nullptr;
        piece.ready = true;
        converted_.notify_all();
      }
    } catch (const std::bad_alloc&) {
      // Out of memory with the piece's text as it was: the piece is the writing thread's,
      // which converts it part by part as it writes it, and this thread is one fewer, as if
      // it had not started.
      if (converting == nullptr || converting->kept == 0) return GiveBack(converting);
      Fail();
    } catch (...) {
      Fail();
    }
  }

  // Hands what this converting thread threw to the writing thread, rather than ending the
  // program in std::terminate.
  void Fail() {
    const std::lock_guard lock(mutex_);
    if (failure_ == nullptr) failure_ = std::current_exception();
    converted_.notify_all();
  }

  // A converting thread that takes no piece from now on, handing `piece` (if any) to the
  // writing thread.
  void GiveBack(Piece* piece) {
    const std::lock_guard lock(mutex_);
    if (piece != nullptr) {
      piece->out = std::string();
      piece->by_writer = true;
      piece->ready = true;
    }
    --working_;
    converted_.notify_all();
  }

  // A converting thread that takes no piece, ever.
  void GiveUp() { Working(-1); }

  void Working(int change) {
    const std::lock_guard lock(mutex_);
    working_ += change;
    if (working_ == 0) converted_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable cut_;        // a piece was added, or the threads are to stop
  std::condition_variable converted_;  // a piece is converted
  std::vector<Piece> pieces_;          // piece k in pieces_[k % size]
  std::size_t cut_count_ = 0;          // pieces added so far (written only by the writer)
  std::size_t taken_ = 0;              // pieces taken by a converting thread or skipped
  std::size_t written_ = 0;            // pieces written (written only by the writer)
  bool stopping_ = false;
  int working_ = 0;             // converting threads that take pieces
  std::exception_ptr failure_;  // the first exception of a converting thread
  std::vector<std::thread> threads_;
};

// Converts the valid UTF-8 `text` on `jobs` threads and hands it to `sink` in order; with
// `writable`, text's own bytes, the converting threads write over them where they can.
int ConvertOnThreads(const PieceJob& job, std::string_view text, char* writable, unsigned jobs,
                     const PieceSink& sink, const PiecePolicy& policy) {
  // The pieces keep their end spaces, so the spaces at the ends of the whole go first.
  if (StripsEndSpaces(job.from, job.to, job.options)) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    for (;;) {
      if (text.starts_with(' ')) {
        text.remove_prefix(1);
      } else if (text.starts_with(kIdeographicSpace)) {
        text.remove_prefix(kIdeographicSpace.size());
      } else if (text.ends_with(' ')) {
        text.remove_suffix(1);
      } else if (text.ends_with(kIdeographicSpace)) {
        text.remove_suffix(kIdeographicSpace.size());
      } else {
        break;
      }
    }
  }
  // Kana to kana keeps or shortens every character, and kana to romaji writes fewer bytes than
  // it reads; romaji to kana writes more, and a reader's output is mostly longer than the
  // kanji it reads: those pieces have memory of their own from the start.
  if (job.from == Script::Romaji || ReadsKanji(job.from, job.options)) writable = nullptr;
  const auto own = [&](std::size_t at) {
    return writable == nullptr ? nullptr : writable + (text.data() - writable) + at;
  };
  const Cutter cutter(job.from, job.to, job.options);
  const std::size_t piece_bytes =
      ReadsKanji(job.from, job.options) ? policy.reading_piece_bytes : policy.piece_bytes;
  // The writing thread's memory for a part, taken before any thread starts: when the
  // converting threads have used up the memory, the pieces they give back are converted in
  // it. Romaji to kana, which grows most, writes three bytes for one.
  std::string writer_out;
  writer_out.reserve(4 * policy.part_bytes);
  PieceConverter writer_converter(job, job.options, TextEnds::kInnerPiece);
  writer_converter.Reserve(policy.part_bytes);
  PieceConverters converters(job, ThreadsFor(text, jobs, piece_bytes), 2, policy);
  const std::size_t searched = std::min(policy.cut_search_bytes, piece_bytes);
  std::size_t pos = 0;
  bool open = false;  // the last piece cut ends inside a stretch with no place to cut
  while (pos < text.size() || !converters.Empty()) {
    while (pos < text.size() && !converters.Full()) {
      std::size_t end = text.size();
      bool ends = true;
      if (text.size() - pos > piece_bytes + piece_bytes / 2) {
        // The search for a place to cut is bounded: a stretch with none is handed on in
        // pieces that do not end it, to the writing thread's converter, which goes on with
        // each where the last left off.
        const std::size_t high = pos + piece_bytes;
        end = cutter.LastBefore(text, high - searched, high);
        if (end == high - searched) {
          end = CharacterStart(text, high);
          ends = false;
        }
      }
      converters.Add(text.substr(pos, end - pos), open || !ends, ends, own(pos));
      open = !ends;
      pos = end;
    }
    PieceConverters::Piece& piece = converters.Oldest();
    if (piece.by_writer) {
      if (const int error = ConvertAndHand(writer_converter, piece.text, piece.ends,
                                           policy.part_bytes, sink, writer_out))
        return error;
    } else if (piece.own == nullptr) {
      if (const int error = sink(piece.out)) return error;
    } else {
      if (piece.kept > 0) {
        if (const int error = sink(piece.text.substr(0, piece.kept))) return error;
      }
      if (!piece.out.empty()) {
        if (const int error = sink(piece.out)) return error;
      }
    }
    converters.Written();
  }
  return 0;
}

// ConvertInPieces, over `writable` (text's own bytes) when it is given.
int ConvertMaybeOver(const PieceJob& job, std::string_view text, char* writable, unsigned jobs,
                     const PieceSink& sink, const PiecePolicy& policy) {
  const std::size_t threads_from =
      ReadsKanji(job.from, job.options) ? policy.reading_threads_from : policy.threads_from;
  if (jobs > 1 && text.size() > threads_from)
    return ConvertOnThreads(job, text, writable, jobs, sink, policy);
  PieceConverter converter(job, job.options, TextEnds::kWholeText);
  std::string out;
  return ConvertAndHand(converter, text, true, policy.part_bytes, sink, out);
}

}  // namespace

bool WantOfMemoryIsRecoverable() { return recoverable_here; }

RecoverableWantOfMemory::RecoverableWantOfMemory(bool recoverable) : was_(recoverable_here) {
  recoverable_here = was_ || recoverable;
}
RecoverableWantOfMemory::~RecoverableWantOfMemory() { recoverable_here = was_; }

std::size_t FindInvalidUtf8InPieces(std::string_view text, unsigned jobs,
                                    const PiecePolicy& policy) {
  if (jobs < 2 || text.size() <= policy.threads_from) return kana::FindInvalidUtf8(text);
  jobs = ThreadsFor(text, jobs, policy.piece_bytes);
  // Each piece starts at a character, so the text is valid exactly when every piece is;
  // where it is not, the first bad byte is found again from the start.
  std::vector<std::size_t> bounds = {0};
  for (unsigned k = 1; k < jobs; ++k) {
    std::size_t at = text.size() / jobs * k;
    for (int step = 0;
         step < 3 && at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]));
         ++step)
      ++at;
    bounds.push_back(std::max(at, bounds.back()));
  }
  bounds.push_back(text.size());
  std::vector<char> valid(jobs, 0);
  const auto check = [&](unsigned k) {
    valid[k] = kana::FindInvalidUtf8(text.substr(bounds[k], bounds[k + 1] - bounds[k])) ==
               kana::kValidUtf8;
  };
  {
    std::vector<std::thread> threads;
    threads.reserve(jobs);
    const JoinAll join{threads};
    unsigned started = 0;
    // The pieces of the threads that cannot be started are checked here.
    try {
      const RecoverableWantOfMemory recoverable;
      for (; started < jobs; ++started)
        threads.push_back(Start(policy, [&, started] { check(started); }));
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    for (unsigned k = started; k < jobs; ++k) check(k);
  }
  if (std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; }))
    return kana::kValidUtf8;
  return kana::FindInvalidUtf8(text);
}

int ConvertInPieces(const PieceJob& job, std::string_view text, unsigned jobs,
                    const PieceSink& sink, const PiecePolicy& policy) {
  return ConvertMaybeOver(job, text, nullptr, jobs, sink, policy);
}

int ConvertInPieces(const PieceJob& job, std::span<char> text, unsigned jobs, const PieceSink& sink,
                    const PiecePolicy& policy) {
  return ConvertMaybeOver(job, {text.data(), text.size()}, text.data(), jobs, sink, policy);
}

}  // namespace orv
