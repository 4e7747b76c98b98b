// The forms of Debian's Russian spelling dictionary, aspell-ru, as
// `aspell -d ru dump master | aspell -l ru expand` prints them: a line for
// each stem of the dictionary with every form it makes, separated by blanks,
// in UTF-8.  The dictionary writes "ё" where it belongs, and lists every
// word with "ё" twice, also with "е" in its place: "ёлка ёлки ..." and
// "елка елки ...".  It tells which forms have "ё", not which vowel is
// stressed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stresslex {

// What stresslex calls the word list of the pipeline in its messages.
inline constexpr std::string_view kAspellName = "aspell-ru";

struct WordList {
  // The file read, or kAspellName for the pipeline.
  std::string path;
  // False when the list could not be used at all; `error` says why.
  bool usable = false;
  std::string error;
  // Every form of the list, and the lines not read (not UTF-8).
  std::size_t forms_read = 0;
  std::size_t unreadable_lines = 0;
  // Words of other letters than the Russian alphabet, left out.
  std::size_t skipped_words = 0;
  // Every form with "ё", in Windows-1251 lower case, sorted, each once.
  std::vector<std::string> yo_forms;
  // Of the forms with "е" for every "ё" of a form of `yo_forms` (their
  // е-spellings), those the list gives as a form of a stem that is not the
  // "е" copy of a stem with "ё": words of their own, sorted ("звезды", the
  // genitive of "звезда", besides the plural "звёзды").
  std::vector<std::string> own_ye;
  // The lines that repeat the forms of a line with "ё" with "е" in its
  // place ("небо небе небом небу неба" for "нёбо нёбе ..."): the "е" copies,
  // each sorted.
  std::vector<std::vector<std::string>> ye_copies;
};

// Runs the aspell pipeline (a fixed command line) and reads what it prints.
// Unusable, with `error` empty, when aspell or its Russian dictionary is not
// installed (it cannot be started, fails or prints nothing).
WordList read_aspell_dictionary();

// Reads a file of the pipeline's output.
WordList read_word_list_file(const std::string& path);

// Reads the text of the list.  Exposed for the tests.
void read_word_list_text(std::string_view text, WordList& list);

}  // namespace stresslex
