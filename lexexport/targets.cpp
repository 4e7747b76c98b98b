/*
 * Checks words and phones against what a target's lexicon format can hold, and answers with the
 * reason for the first problem found or with nothing. The checks work byte by byte on single-byte
 * text.
 */
#include "lexexport/targets.h"

namespace lexexport {
namespace {

// In UTF-8 this byte can be part of a letter (Cyrillic capital Er is D0 A0), so such text would be
// taken to hold white space.
constexpr char kNoBreakSpace = '\xA0';

constexpr bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == kNoBreakSpace;
}

bool holds_white_space(std::string_view text) {
  for (const char c : text) {
    if (is_white_space(c)) return true;
  }
  return false;
}

// Blanks only between parts: none at either end, never two in a row, and
// no other white space.
bool is_blank_separated(std::string_view word) {
  // front() and back() need a word that is not empty, which word_problem() makes sure of first. "a
  // b" passes; "a  b" and " a" do not.
  if (word.front() == ' ' || word.back() == ' ' || word.find("  ") != std::string_view::npos) return false;
  for (const char c : word) {
    if (c != ' ' && is_white_space(c)) return false;
  }
  return true;
}

}  // namespace

std::string_view lexicon_name(Target target) {
  switch (target) {
    case Target::kKaldi:
      return "the Kaldi lexicon";
    case Target::kMfa:
      return "the aligner's dictionary";
    case Target::kSphinx:
      return "the Sphinx dictionary";
  }
  return "";
}

bool holds_blank_words(Target target) { return target == Target::kMfa; }

std::optional<std::string> word_problem(Target target, std::string_view word) {
  if (word.empty()) return "the word is empty";
  const auto where = [target] { return std::string(lexicon_name(target)); };
  // This target is settled here, so the reserved words below do not apply to it.
  if (target == Target::kMfa) {
    if (!is_blank_separated(word)) return "white space in the word, which " + where() + " cannot hold";
    return std::nullopt;
  }
  if (holds_white_space(word)) return "white space in the word, which " + where() + " cannot hold";
  // Reserved words are compared whole, but for Kaldi a leading "#" is enough: "#1" is refused and
  // "a#1" is not.
  const bool reserved = word == "<s>" || word == "</s>" ||
                        (target == Target::kKaldi && (word == "<eps>" || word.front() == '#')) ||
                        (target == Target::kSphinx && word == "<sil>");
  if (reserved) return "a word that " + where() + " reserves";
  // "read(2)" is refused, while "read)" passes for want of an opening bracket.
  if (target == Target::kSphinx && word.back() == ')' && word.find('(') != std::string_view::npos) {
    return "a word ending in \"(...)\", which " + where() + " reads as a further pronunciation";
  }
  return std::nullopt;
}

std::optional<std::string> phone_problem(Target target, std::string_view phone) {
  const std::string where(lexicon_name(target));
  if (holds_white_space(phone)) return "white space in a phone, which " + where + " cannot hold";
  if (target == Target::kKaldi) {
    // The size test keeps the index from wrapping below zero. Case matters: "a_B" is reserved,
    // "a_b" is not. The phone must not be empty, as front() is read below.
    const bool position_suffix = phone.size() >= 2 && phone[phone.size() - 2] == '_' &&
                                 std::string_view("BEIS").find(phone.back()) != std::string_view::npos;
    if (phone.front() == '#' || position_suffix || phone == "<eps>") return "a phone that " + where + " reserves";
  }
  return std::nullopt;
}

// Digits and dots with at least one digit: "0.5" and "1" do, but ".", "-1" and an empty phone do
// not.
bool reads_as_probability(std::string_view phone) {
  bool digit = false;
  for (const char c : phone) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.') {
      return false;
    }
  }
  return digit;
}

}  // namespace lexexport
