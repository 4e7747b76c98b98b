#include "lexprep/word_lexicon.h"

#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/trim.h"
#include "lexprep/dictionary_line.h"
#include "lexprep/htk_limits.h"

namespace lexprep {
namespace {

constexpr std::string_view kSilence = "sil";

}  // namespace

void WordLexicon::read(InputFile& file, HtkLimits* limits, phone_set::Spelling spelling) {
  // Lines are read whole: a pronunciation of a number read out is long.
  LineReader::Settings whole_lines;
  whole_lines.max_chars = std::string::npos;
  LineReader lines(file, whole_lines);
  std::string text, word, phone;
  std::vector<std::size_t> pronunciation;
  while (lines.read(text)) {
    trim_whitespace(text);
    any_line_ = any_line_ || !text.empty();
    const auto line = split_dictionary_line(text);
    if (!line) continue;
    htk::read_name(line->word, word);
    if (word.empty()) continue;
    if (!any_dictionary_line_) any_dictionary_line_ = is_dictionary_text(text);
    if (word == kSilence) continue;
    pronunciation.clear();
    for_each_phone(line->phones, [&](std::string_view written) {
      auto at = phones_.count_if_known(written);
      if (!at) {
        htk::read_name(written, phone);
        if (phone.empty()) return;
        if (limits != nullptr) limits->phone(phone_set::spelled(phone, spelling));
        at = phones_.count(phone);
      }
      pronunciation.push_back(*at);
    });
    ++pronunciations_;
    // A word's first line is its pronunciation alone; the later ones are
    // alternatives for alignment and only need their phones listed.
    if (first_.find(word) == first_.end()) {
      if (limits != nullptr) limits->word(word);
      first_.emplace(word, pronunciation);
    }
  }
}

const std::vector<std::size_t>* WordLexicon::first_pronunciation(std::string_view word) const {
  const auto found = first_.find(word);
  return found == first_.end() ? nullptr : &found->second;
}

}  // namespace lexprep
