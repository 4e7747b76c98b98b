// phonetize.StressLexicon: a loaded stress lexicon for Python.
//
// The lexicon is parsed once and never changes; the Transcribers made with
// it, and the workers of their batches, share the one instance.  It keeps
// the text it was read from, so that it pickles as that text (a lexicon sent
// to another process is read there again), and the stress guess learned from
// it, learned the first time a Transcriber asks for it.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "common/encoding.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"

namespace phonetize::python {

namespace py = pybind11;

// The encoding of that name ("cp1251", "utf-8", ...), as every program
// reads --encoding; ValueError for another name.
encoding::Encoding encoding_of(const std::string& name);

class PyStressLexicon {
 public:
  // The lexicon read from `text`, in `encoding`.
  PyStressLexicon(std::string text, encoding::Encoding encoding, std::shared_ptr<const StressLexicon> lexicon)
      : text_(std::move(text)), encoding_(encoding), lexicon_(std::move(lexicon)) {}

  const std::shared_ptr<const StressLexicon>& lexicon() const { return lexicon_; }
  encoding::Encoding encoding() const { return encoding_; }
  const std::string& text() const { return text_; }

  // The stress guess learned from the lexicon, learned on the first call
  // (without the GIL; a second caller waits for the first).
  std::shared_ptr<const StressGuessModel> guess_model();

 private:
  std::string text_;
  encoding::Encoding encoding_;
  std::shared_ptr<const StressLexicon> lexicon_;
  std::mutex learning_;
  std::shared_ptr<const StressGuessModel> guess_;  // guarded by learning_
};

// Adds the class StressLexicon to the module.
void add_stress_lexicon(py::module_& module);

}  // namespace phonetize::python
