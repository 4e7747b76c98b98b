// A stress lexicon of any bytes, in either encoding: loading never fails but
// for bad UTF-8, and every form it keeps is found again with its stress on a
// vowel.
#include <string>

#include "common/encoding.h"
#include "fuzz/fuzz_support.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"

namespace {

// Parses the text once, then compares two ways into the same lexicon: what the walk over its
// unambiguous forms reports and what find() answers for each of them.
void check_lexicon(std::string_view text, encoding::Encoding encoding) {
  const auto load = phonetize::StressLexicon::parse(text, encoding);
  using Status = phonetize::StressLexicon::Load::Status;
  if (load.status == Status::kBadUtf8) {
    // Both halves matter: this status under Windows-1251 fails, and so does a refusal of UTF-8
    // that is well-formed.
    fuzz::check(encoding == encoding::Encoding::kUtf8 && !encoding::is_valid_utf8(text),
                "only ill-formed UTF-8 stops the loading");
    return;
  }
  fuzz::check(load.status == Status::kOk && load.lexicon != nullptr, "a lexicon in memory always loads");
  const auto& lexicon = *load.lexicon;
  std::size_t unambiguous = 0;
  lexicon.for_each_unambiguous([&](std::string_view form, std::size_t vowel) {
    ++unambiguous;
    fuzz::check(!form.empty() && form.size() <= phonetize::StressLexicon::kMaxFormLetters, "a form has letters");
    for (const char c : form) fuzz::check(phonetize::kLowerCaseLetters.has(c), "a form is in lower-case letters");
    // vowel is a byte index into form, so its range is tested before it is used.
    fuzz::check(vowel < form.size() && phonetize::kVowelLetters.has(form[vowel]), "the stress is on a vowel");
    const auto stress = lexicon.find(form);
    fuzz::check(stress.kind == phonetize::StressLexicon::Stress::Kind::kStressed && stress.vowel == vowel,
                "a kept form is found with its stress");
  });
  // The walk passes over ambiguous forms, so they are added here: a lexicon of 5 forms, 2 of them
  // ambiguous, must have given 3 calls.
  fuzz::check(unambiguous + lexicon.ambiguous_count() == lexicon.size(), "every form is counted once");
}

}  // namespace

// The same bytes are read under both encodings, so one input exercises both paths.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  check_lexicon(text, encoding::Encoding::kCp1251);
  check_lexicon(text, encoding::Encoding::kUtf8);
  return 0;
}
