#include "stresslex/mueller_dictionary.h"

#include <zlib.h>

#include <cerrno>
#include <vector>

#include "common/encoding.h"

namespace stresslex {
namespace {

// What a character of a word is.
enum class Letter { kNone, kRussian, kOtherCyrillic, kLatin, kHyphen };

Letter letter_kind(char32_t c) {
  if (c == '-') return Letter::kHyphen;
  if ((c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451) return Letter::kRussian;
  if (c >= 0x400 && c <= 0x4FF) return Letter::kOtherCyrillic;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Letter::kLatin;
  // Latin letters with diacritics and the phonetic alphabet of the
  // transcriptions.
  if (c >= 0xC0 && c <= 0x2AF && c != 0xD7 && c != 0xF7) return Letter::kLatin;
  return Letter::kNone;
}

// One part of a word between hyphens, in Windows-1251: each part of a
// compound carries its own stress ("лЕбедь-шипУн").  A capital consonant
// opening the part is a name's capital; any other capital marks the stressed
// vowel, and there must be only one.  A part of one vowel needs no mark.  A
// capital vowel that opens a part and is its only capital is left unread: as
// often as not it is the capital of a name ("Америке", "Европе") rather than
// the stress ("Очень").  "Ё" is nearly always stressed: as a capital it is
// read as the stress wherever it stands ("Ёлка").  A part that opens with a
// capital consonant is read as a name's, whose stress does not stand for the
// common word's ("БольшАя" of "Большая Медведица").
void read_part(std::string_view part, SourceForms& source) {
  bool name = false;
  std::size_t capitals = 0;
  std::size_t stressed = std::string::npos;
  std::size_t vowels = 0;
  std::size_t last_vowel = 0;
  StressedForm form;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    const char lower = lexicon_format::to_lower(c);
    form.letters.push_back(lower);
    const bool vowel = lexicon_format::is_vowel(c);
    if (vowel) {
      ++vowels;
      last_vowel = i;
    }
    // The word holds Russian letters only: a capital is what lower case
    // changes.
    const bool capital = lower != c;
    if (capital && i == 0 && !vowel) name = true;
    if (!capital || (i == 0 && !vowel)) continue;
    ++capitals;
    stressed = vowel ? i : std::string::npos;
  }
  if (vowels == 0) return source.skip(Skip::kNoVowel, part);
  if (capitals > 1 || (capitals == 1 && stressed == std::string::npos)) {
    return source.skip(Skip::kSeveralCapitals, part);
  }
  if (capitals == 1 && stressed == 0 && vowels > 1 && !lexicon_format::is_yo(part[0])) {
    return source.skip(Skip::kInitialCapital, part);
  }
  if (capitals == 0) {
    if (vowels > 1) return source.skip(Skip::kNoStressMark, part);
    stressed = last_vowel;
  }
  form.stressed = stressed;
  source.attest(std::move(form), name ? Reading::kName : Reading::kCommon);
}

// One word of the text (letters and hyphens), as characters.
void read_word(const std::u32string& word, SourceForms& source) {
  bool russian = false;
  bool latin = false;
  bool other = false;
  for (const char32_t c : word) {
    const Letter kind = letter_kind(c);
    russian |= kind == Letter::kRussian;
    latin |= kind == Letter::kLatin;
    other |= kind == Letter::kOtherCyrillic;
  }
  if (!russian) return;  // English, or the phonetic transcription
  if (latin || other) {
    std::string utf8;
    for (const char32_t c : word) encoding::append_utf8(c, utf8);
    source.skip(latin ? Skip::kLatinLetters : Skip::kOtherLetters, utf8);
    return;
  }
  std::string letters;
  for (const char32_t c : word) letters.push_back(static_cast<char>(*encoding::char_to_cp1251(c)));
  std::size_t start = 0;
  while (start <= letters.size()) {
    std::size_t end = letters.find('-', start);
    if (end == std::string::npos) end = letters.size();
    if (end > start) read_part(std::string_view(letters).substr(start, end - start), source);
    start = end + 1;
  }
}

}  // namespace

void read_mueller_text(std::string_view text, SourceForms& source) {
  std::size_t line_number = 0;
  std::size_t start = 0;
  std::u32string word;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!encoding::is_valid_utf8(line)) {
      source.bad_line(line_number, "not UTF-8; line skipped");
      continue;
    }
    // A word right after "_" is a label of the dictionary ("_геол.",
    // "_разг."), written without stress.
    bool label = false;
    bool after_underscore = false;
    auto end_word = [&] {
      if (!word.empty() && !label) read_word(word, source);
      word.clear();
      label = false;
    };
    std::size_t at = 0;
    while (at < line.size()) {
      const char32_t c = *encoding::decode_utf8(line, at);
      const Letter kind = letter_kind(c);
      if (kind == Letter::kNone) {
        end_word();
        after_underscore = c == '_';
        continue;
      }
      if (word.empty()) label = after_underscore;
      after_underscore = false;
      word.push_back(c);
    }
    end_word();
  }
}

SourceForms read_mueller_dictionary(const std::string& path) {
  SourceForms source;
  source.path = path;
  source.writes_yo = true;
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    source.cannot("can't open", errno);
    return source;
  }
  std::string text;
  std::vector<char> chunk(1 << 16);
  for (;;) {
    const int n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) {
      int code = 0;
      source.error = "can't read " + path + " (" + gzerror(file, &code) + ")";
      gzclose(file);
      return source;
    }
    if (n == 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
  gzclose(file);
  source.read_all(text, read_mueller_text, "dictionary");
  return source;
}

}  // namespace stresslex
