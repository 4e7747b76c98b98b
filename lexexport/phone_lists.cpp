/*
 * Turns the record of phones a lexicon used into the text of its phone lists. Both list builders
 * walk the phone set in inventory order, test each position against the mask in PhonesUsed, and
 * then add the unknown names in order of first use. They only read that record, so it has to be
 * complete before either is called.
 */
#include "lexexport/phone_lists.h"


namespace lexexport {

using phone_set::Kind;
using phone_set::Phone;
using phone_set::Spelling;

// The set tells whether the name is new and the vector keeps the order, so a repeated name is
// listed once, at its first place.
void PhonesUsed::add_unknown(std::string_view written) {
  if (unknown_set_.emplace(written).second) unknown_.emplace_back(written);
}

namespace {

// Appends a line of the names; nothing for no names.
void append_line(const std::vector<std::string>& names, std::string& out) {
  if (names.empty()) return;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ' ';
    out += names[i];
  }
  out += '\n';
}

}  // namespace

KaldiPhoneFiles kaldi_phone_files(const PhonesUsed& used, Spelling spelling) {
  const auto phones = phone_set::inventory();
  KaldiPhoneFiles files;
  std::vector<std::string> stressed, unstressed, soft, hard, root;
  for (std::size_t i = 0; i < phones.size(); ++i) {
    const Phone& phone = phones[i];
    if (phone.kind == Kind::kSilence) continue;  // "sil" is a silence phone of its own
    if (used.has(i)) {
      const std::string name = phone_set::spelled(phone.name, spelling, encoding::Encoding::kUtf8);
      root.push_back(name);
      if (phone.kind == Kind::kVowel) (phone.stressed ? stressed : unstressed).push_back(name);
      if (phone.kind == Kind::kConsonant) (phone.soft ? soft : hard).push_back(name);
    }
    // A vowel shares its root with its stressed form, which follows it.
    if (phone.kind == Kind::kVowel && !phone.stressed) continue;
    // An unstressed vowel skips this flush even when unused, so the line holds both forms, either
    // one alone, or is not written when neither is used.
    append_line(root, files.nonsilence);
    root.clear();
  }
  for (const auto& name : used.unknown()) {
    // These two names already stand in the silence list, and a phone must not be both silence and
    // non-silence.
    if (name != kKaldiSilence && name != kKaldiSpoken) files.nonsilence += name + "\n";
  }
  const std::string silence = std::string(kKaldiSilence) + " " + std::string(kKaldiSpoken) + "\n";
  files.silence = std::string(kKaldiSilence) + "\n" + std::string(kKaldiSpoken) + "\n";
  files.optional_silence = std::string(kKaldiSilence) + "\n";
  for (const auto* line : {&stressed, &unstressed, &soft, &hard}) append_line(*line, files.extra_questions);
  files.extra_questions += silence;
  return files;
}

std::string sphinx_phone_list(const PhonesUsed& used) {
  const auto phones = phone_set::inventory();
  std::string list;
  for (std::size_t i = 0; i < phones.size(); ++i) {
    if (used.has(i) && phones[i].kind != Kind::kSilence) {
      phone_set::spell(phones[i].name, Spelling::kAscii, list);
      list += '\n';
    }
  }
  for (const auto& name : used.unknown()) list += name + "\n";
  list += kSphinxSilence;
  list += '\n';
  return list;
}

}  // namespace lexexport
