// Transcriber.write_word_lexicon: the word lexicon of phonetize --word-lexicon
// (phonetize/word_lexicon.h) for Python.
#pragma once

#include <pybind11/pybind11.h>

namespace phonetize::python {

// Adds write_word_lexicon to the module's Transcriber, which must be there.
void add_word_lexicon(pybind11::module_& module);

}  // namespace phonetize::python
