// What each toolkit's lexicon can hold.
//
// Kaldi-style dictionary folder: "word phones" lines split at white space, so
// a word holds no white space; "<s>", "</s>", "<eps>" and words beginning
// with "#" are reserved, and so are phones beginning with "#", ending in
// "_B", "_E", "_I" or "_S" (the word-position suffixes) and "<eps>".
// Aligner dictionary: "word<tab>phones", so a word may hold single blanks
// between its parts (a multi-word entry), but no other white space.
// Sphinx dictionary: "word phones", white space ends the word; a word ending
// in "(...)" would be read as a further pronunciation of another word, and
// "<s>", "</s>", "<sil>" are the filler words.
// In every target a phone holds no white space.  White space is what the
// toolkits split at: the ASCII blank, tab, line feed, carriage return,
// vertical tab and form feed, and the no-break space (0xA0 in Windows-1251).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexexport {

enum class Target { kKaldi, kMfa, kSphinx };

// "the Kaldi lexicon", ... for messages.
std::string_view lexicon_name(Target target);

// True where a word may hold blanks ("_" becomes a blank with --blank-words).
bool holds_blank_words(Target target);

// Why `target` cannot hold the word (Windows-1251), or nothing when it can.
std::optional<std::string> word_problem(Target target, std::string_view word);

// Why `target` cannot hold the phone as it is to be written (Windows-1251 or
// ASCII), or nothing when it can.
std::optional<std::string> phone_problem(Target target, std::string_view phone);

// The aligner reads leading numbers of a pronunciation as probabilities.
bool reads_as_probability(std::string_view phone);

}  // namespace lexexport
