// The phone lists that go with a lexicon: the files of a Kaldi-style
// dictionary folder besides lexicon.txt, and the Sphinx phone list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/phone_set.h"

namespace lexexport {

// The phones written to a lexicon: those of the phone set by their position
// in it, the others as they were written (UTF-8, or the escape of the ASCII
// and IPA names).
class PhonesUsed {
 public:
  static_assert(phone_set::kInventorySize <= 64);
  // Phones of the set by a mask of their positions.
  void add_known(std::uint64_t positions) { known_ |= positions; }
  void add_unknown(std::string_view written);

  bool has(std::size_t position) const { return (known_ >> position & 1) != 0; }
  const std::vector<std::string>& unknown() const { return unknown_; }  // in order of first use

 private:
  std::uint64_t known_ = 0;
  std::vector<std::string> unknown_;
  std::unordered_set<std::string> unknown_set_;
};

// The silence phones of the folder: "sil", the optional silence, and "spn",
// the phone of "<UNK>".
inline constexpr std::string_view kKaldiSilence = "sil";
inline constexpr std::string_view kKaldiSpoken = "spn";
// Sphinx's silence phone.
inline constexpr std::string_view kSphinxSilence = "SIL";

struct KaldiPhoneFiles {
  // One line per tree root: each vowel with its stressed form, every other
  // phone on a line of its own; only phones that the lexicon uses.  Phones
  // of the set are named in the spelling given, in UTF-8.
  std::string nonsilence;
  std::string silence;           // "sil" and "spn"
  std::string optional_silence;  // "sil"
  // The stressed vowels, the unstressed vowels, the soft consonants, the
  // hard consonants (each line only where the lexicon uses such a phone),
  // and the silence phones.
  std::string extra_questions;
};
KaldiPhoneFiles kaldi_phone_files(const PhonesUsed& used, phone_set::Spelling spelling);

// Every phone the dictionary uses, one per line, and "SIL".
std::string sphinx_phone_list(const PhonesUsed& used);

}  // namespace lexexport
