/*
 * Collects what one dictionary gave and decides whether it can be used. read_all refuses empty and
 * UTF-16 text, lets the given reader fill the forms, skips and bad lines, then has finish sort and
 * thin the forms. A source starts unusable, and `usable` turns true as the last step of read_all,
 * so an early return leaves it false with `error` set.
 */
#include "stresslex/source_forms.h"

#include <algorithm>
#include <system_error>

#include "common/encoding.h"

namespace stresslex {

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a Skip is added; kSkipKinds must grow with it, as it sizes `skipped`.
std::string_view skip_reason(Skip skip) {
  switch (skip) {
    case Skip::kNoVowel:
      return "no vowel";
    case Skip::kLatinLetters:
      return "Latin letters";
    case Skip::kOtherLetters:
      return "letters outside the Russian alphabet";
    case Skip::kSeveralCapitals:
      return "several capitals";
    case Skip::kNoStressMark:
      return "no stress mark";
    case Skip::kPartOfSpeech:
      return "unreadable part of speech";
    case Skip::kStressNumber:
      return "stress number out of range";
    case Skip::kSeveralWords:
      return "several words";
    case Skip::kYoUnplaceable:
      return "unplaceable ё";
    case Skip::kInitialCapital:
      return "initial capital (maybe a name's)";
  }
  return "?";
}

void SourceForms::bad_line(std::size_t line_number, std::string_view what) {
  constexpr std::size_t kNamed = 10;
  // After twelve bad lines ten are named here and unreadable_lines is 12, from which a caller can
  // tell that two went unnamed.
  if (line_problems.size() < kNamed) {
    line_problems.push_back(path + ", line " + std::to_string(line_number) + ": " + std::string(what));
  }
  ++unreadable_lines;
}

void SourceForms::cannot(std::string_view doing, int system_error) {
  usable = false;
  error = std::string(doing) + " " + path;
  if (system_error != 0) error += ": " + std::generic_category().message(system_error);
}

void SourceForms::read_all(std::string_view text, void (*read)(std::string_view, SourceForms&),
                           std::string_view format) {
  if (text.empty()) {
    error = path + " is empty";
    return;
  }
  if (const auto utf16 = encoding::utf16_of(text); utf16 != encoding::Utf16::kNo) {
    error = encoding::utf16_refusal(path, utf16);
    return;
  }
  read(text, *this);
  // This comes before the emptiness test because finish may drop forms that stand for "ё", and a
  // source left with none is refused too.
  finish();
  if (forms.empty()) {
    error = path + " holds no stressed Russian word: not a " + std::string(format) + " of the expected format";
    return;
  }
  usable = true;
}

void SourceForms::finish() {
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  if (spelled_for_yo.empty()) return;
  std::sort(spelled_for_yo.begin(), spelled_for_yo.end());
  // binary_search needs spelled_for_yo in the order of StressedForm, hence the sort above; repeats
  // in it do no harm. A form goes only if letters and stress both match.
  std::erase_if(forms, [&](const StressedForm& form) {
    return std::binary_search(spelled_for_yo.begin(), spelled_for_yo.end(), form);
  });
}

void add_parts(std::string_view word, std::size_t stressed, SourceForms& source) {
  std::size_t start = 0;
  while (start <= word.size()) {
    std::size_t end = word.find('-', start);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view part = word.substr(start, end - start);
    if (!part.empty()) {
      StressedForm form;
      std::size_t vowels = 0;
      std::size_t only_vowel = 0;
      for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        form.letters.push_back(lexicon_format::to_lower(c));
        if (lexicon_format::is_vowel(c)) {
          ++vowels;
          only_vowel = i;
        }
      }
      // `stressed` counts from the start of the whole word, a form from the start of its part. In
      // "лебедь-шипун" with stressed 10 the second part spans 7 to 12 and gets 3, its "у";
      // "лебедь" has two vowels and no stress of its own, so it is skipped.
      const bool holds_stress = stressed != std::string_view::npos && stressed >= start && stressed < end;
      if (holds_stress) {
        form.stressed = stressed - start;
        source.forms.push_back(std::move(form));
      } else if (vowels == 1) {
        form.stressed = only_vowel;
        source.forms.push_back(std::move(form));
      } else {
        source.skip(vowels == 0 ? Skip::kNoVowel : Skip::kNoStressMark, part);
      }
    }
    start = end + 1;
  }
}

}  // namespace stresslex
