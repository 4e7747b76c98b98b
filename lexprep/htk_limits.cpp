/*
 * Gathers names that HTK's tools would cut or split, and words the warnings about them. The three
 * entry points sort each name by its length and white space into running counts, which report()
 * then turns into text without changing them. Every call counts, so a name passed twice is counted
 * twice.
 */
#include "lexprep/htk_limits.h"

namespace lexprep {
namespace {

// White space as the C library's isspace() knows it in HTK's "C" locale.
bool holds_white_space(std::string_view name) {
  return name.find_first_of(" \t\n\r\v\f") != std::string_view::npos;
}

// `what` has to agree in number with `count`, so the caller picks the singular or plural wording.
void append_warning(std::string& out, std::string_view program, std::uint64_t count, std::string_view what,
                    std::string_view first) {
  out += program;
  out += ": warning: ";
  out += std::to_string(count);
  out += ' ';
  out += what;
  out += "; the first: ";
  out += first;
  out += '\n';
}

}  // namespace

// The tests are independent: a word of 300 bytes with a blank in it counts under all three kinds,
// while one of exactly 80 bytes without white space counts under none.
void HtkLimits::word(std::string_view word) {
  if (word.size() > kGrammarNameBytes) grammar_.add(word);
  if (word.size() > kHtkStringBytes) long_.add(word);
  if (holds_white_space(word)) blank_.add(word);
}

void HtkLimits::phone(std::string_view phone) {
  // Long phones, words and utterance names share one count, so the name shown is whichever came
  // first.
  if (phone.size() > kHtkStringBytes) long_.add(phone);
}

void HtkLimits::utterance(std::string_view name) {
  if (name.size() > kHtkStringBytes) long_.add(name);
}

std::string HtkLimits::report(std::string_view program) const {
  std::string out;
  if (grammar_.count != 0) {
    append_warning(out, program, grammar_.count,
                   grammar_.count == 1 ? "word is longer than the 80 bytes HParse reads of a name"
                                       : "words are longer than the 80 bytes HParse reads of a name",
                   grammar_.first);
  }
  if (long_.count != 0) {
    append_warning(out, program, long_.count,
                   long_.count == 1 ? "name is longer than the 255 bytes of HTK's strings"
                                    : "names are longer than the 255 bytes of HTK's strings",
                   long_.first);
  }
  if (blank_.count != 0) {
    append_warning(out, program, blank_.count,
                   blank_.count == 1
                       ? "word holds white space, which HParse's network and HDMan's output do not escape"
                       : "words hold white space, which HParse's network and HDMan's output do not escape",
                   blank_.first);
  }
  return out;
}

}  // namespace lexprep
