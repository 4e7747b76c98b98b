// Batches of entries for Python: the entries of an iterable transcribed on
// the ordered block pipeline of phonetize/batch.h.
//
// The calling thread takes the entries from the iterable and makes the
// result objects, with the GIL; the workers, without it, read the text of
// each entry (a str or bytes, kept alive by the block), convert it to
// Windows-1251 (or keep the UTF-8 of a str with stress marks) and transcribe
// it, one Transcriber per worker.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

#include "phonetize/dictionary_run.h"
#include "phonetize/transcriber.h"
#include "python/src/text.h"

namespace phonetize::python {

namespace py = pybind11;

struct Item {
  py::object entry;   // the str or bytes; released only with the GIL held
  EntryText text;     // where its characters are
  std::string line;   // its Windows-1251 bytes (UTF-8 when `utf8`)
  bool utf8 = false;  // a str with stress marks
  Transcription result;

  encoding::Encoding encoding() const { return utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251; }
};

struct Block {
  std::vector<Item> items;
  std::size_t count = 0;
  std::size_t first = 0;  // the index of its first entry
  BlockResults results;   // what write_dictionary writes of the block
};

inline bool is_empty_block(const Block& block) { return block.count == 0; }

// A character the rules cannot read (or the file cannot hold), found by a
// worker; turned into UnicodeEncodeError once the GIL is back.  The block
// still holds the entry.
struct EncodeFailure {
  PyObject* entry;
  Py_ssize_t position;
  std::size_t index;
  const char* advice = "";
};

// The line of each entry of a block (`running_text`: of a Transcriber with
// text=True).  Runs on a worker.
void prepare_block(Block& block, bool running_text);

// Runs the pipeline with the GIL released and gives back the errors of the
// entries as Python errors.  The pipeline (and so the entries) must outlive
// the call.
template <typename Run>
void run_released(Run run) {
  try {
    const py::gil_scoped_release released;
    run();
  } catch (const EncodeFailure& failure) {
    raise_encode_error(failure.entry, failure.position, failure.index, failure.advice);
  }
}

// A str or bytes where an iterable of entries is wanted is almost always a
// mistake: it would be read one character at a time.  TypeError.
void check_entries(py::handle entries);

// How many entries the iterable says it holds, or -1.
Py_ssize_t length_hint(py::handle entries);

// The number of threads for a batch: as asked (None: one per processor,
// within reason), but no more than there are blocks when the number of
// entries is known.
unsigned thread_count(py::handle threads, Py_ssize_t hint);

// Fills blocks from an iterable of entries, taking the GIL for it.
class EntryReader {
 public:
  explicit EntryReader(py::handle entries);
  bool fill(Block& block);

 private:
  py::object iterator_;
  std::size_t index_ = 0;
};

// The results of a batch, in a list made as long as the iterable says.
class ResultList {
 public:
  explicit ResultList(Py_ssize_t hint);
  void append(py::object result);
  // The list, without the places the iterable promised but did not fill.
  py::list take();

 private:
  py::list list_;
  Py_ssize_t size_ = 0;
};

// One Transcriber per worker; each reads Windows-1251 and UTF-8 entries.
std::vector<Transcriber> make_workers(const TranscriberOptions& options, unsigned n);

}  // namespace phonetize::python
