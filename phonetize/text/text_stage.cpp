// The text stage: a line of running text read token by token.
//
// At every token the spoken forms (numbers, abbreviations, symbols:
// phonetize/text/spoken_forms.h) have the first look, the full stops they
// use included.  What they do not read is, in this order:
//   1. an initial: "А." of "А. С. Пушкин", said by its letter name;
//   2. a word: its Latin letters (phonetize/text/latin_letters.h: look-alikes
//      in a Cyrillic word, a Latin word by the Latin lexicon, or the end of
//      the reading), then its capitals (phonetize/text/capitals.h); words
//      joined by an apostrophe ("Д'Артаньян") are one;
//   3. a mark: a pause at the end of a sentence or a clause (the full stop,
//      "!", "?", the ellipsis, ";", ":", the comma, brackets, dashes), none
//      for quotes; every mark is dropped, and so is any symbol no spoken form
//      read.
// Whatever is read goes through the words step (say), which lets through
// nothing but what the rules read: lower-case Russian words with their marks
// and inner hyphens, and a break between two words for every pause.
#include "phonetize/text/text_stage.h"

#include <algorithm>
#include <array>

#include "phonetize/rules/normalisation.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/latin_letters.h"
#include "phonetize/text/latin_lexicon.h"
#include "phonetize/text/spoken_forms.h"

namespace phonetize::text {
namespace {

// ---- Pauses ----

// Marks that end a sentence or a clause: the full stop, "!", "?", the
// ellipsis, ";", ":", the comma, the brackets and the en and em dashes.
// Quotes make no pause, and neither do "/" and the backslash.
constexpr std::string_view kPauseMarks = ".!?;:,()[]{}\x85\x96\x97";

// A lone "-" is a dash when white space stands before or after it (or the
// line starts or ends there): "Москва - столица", "- Нет", "-Нет" after a
// blank.  Between a word and a number ("Ту-154") it is no pause.
bool is_spaced_hyphen(std::span<const Token> tokens, std::size_t at) {
  return tokens[at].space_before || at + 1 == tokens.size() || tokens[at + 1].space_before;
}

bool makes_pause(std::span<const Token> tokens, std::size_t at) {
  const std::string_view mark = tokens[at].text;
  if (mark == "-") return is_spaced_hyphen(tokens, at);
  return kPauseMarks.find(mark.front()) != std::string_view::npos;
}

// ---- Initials ----

// Initials of more than one letter, and what they are said as ("Дж.
// Свифт").
struct LongInitial {
  std::string_view written;
  std::string_view said;
};
constexpr std::array<LongInitial, 1> kLongInitials = {{
    {"Дж"_cp, "дже+й"_cp},
}};

// What the word of an initial is said as: a capital by its letter name;
// nothing for a word that is no initial.
std::string_view said_as_initial(const Token& token) {
  if (token.kind != TokenKind::kWord) return {};
  if (token.text.size() == 1) return letter_name(token.text.front());
  for (const LongInitial& initial : kLongInitials) {
    if (token.text == initial.written) return initial.said;
  }
  return {};
}

bool starts_with_capital(const Token& token) {
  return token.kind == TokenKind::kWord && kCapitalLetters.has(token.text.front());
}

// An initial with a full stop right after it.
bool is_initial_at(std::span<const Token> tokens, std::size_t at) {
  return at + 1 < tokens.size() && !said_as_initial(tokens[at]).empty() && tokens[at + 1].text == "." &&
         !tokens[at + 1].space_before;
}

// ---- Capitals ----

bool is_capital(char c) { return kCapitalLetters.has(c) || (c >= 'A' && c <= 'Z'); }

// A vowel letter, or a Latin letter that looks like one.
bool is_vowel(char c) { return is_vowel_letter(c) || is_vowel_letter(cyrillic_look_alike(c)); }

// Whether the words of the line (of two letters or more) are mostly in
// capitals: a title or a notice.
bool line_mostly_capitals(std::span<const Token> tokens) {
  std::size_t words = 0;
  std::size_t in_capitals = 0;
  std::size_t long_in_capitals = 0;
  for (const Token& token : tokens) {
    if (token.kind != TokenKind::kWord) continue;
    std::size_t letters = 0;
    std::size_t vowels = 0;
    bool capitals = true;
    for (const char c : token.text) {
      if (!is_letter(c)) continue;
      ++letters;
      if (!capitals) {
        if (letters >= 2) break;  // counted, and not in capitals
        continue;
      }
      capitals = is_capital(c);
      if (capitals && is_vowel(c)) ++vowels;
    }
    if (letters < 2) continue;
    ++words;
    if (!capitals) continue;
    ++in_capitals;
    if (letters >= 5 && vowels >= 2) ++long_in_capitals;
  }
  return mostly_capitals(words, in_capitals, long_in_capitals);
}

// ---- Latin letters ----

bool is_apostrophe(std::string_view mark) { return mark == "'" || mark == "\x92"; }

// The one-letter Russian words that have a Latin look-alike: "c" or "y"
// typed in Latin between Cyrillic words.
constexpr std::string_view kOneLetterWords = "авкосу"_cp;

bool joins_by_apostrophe(std::span<const Token> tokens, std::size_t at) {
  return is_apostrophe(tokens[at].text) && !tokens[at].space_before && tokens[at + 1].kind == TokenKind::kWord &&
         !tokens[at + 1].space_before;
}

// ---- The words ----

// Words of one consonant: the prepositions lean on the word after them, the
// particles ("ж", "б") on the word before them.
constexpr std::string_view kForwardPrepositions = "вкс"_cp;
constexpr std::string_view kBackwardParticles = "жб"_cp;

bool is_word_separator(char c) { return c == ' ' || c == '_' || c == '\t'; }

// A letter on its own that is no word: one consonant (or sign) that is no
// preposition or particle.
bool is_letter_alone(std::string_view word) {
  return word.size() == 1 && !kVowelLetters.has(word.front()) &&
         kForwardPrepositions.find(word.front()) == std::string_view::npos &&
         kBackwardParticles.find(word.front()) == std::string_view::npos;
}

bool holds_vowel(std::string_view word) {
  for (const char c : word) {
    if (kVowelLetters.has(c) || c == '|') return true;
  }
  return false;
}

// One word as the rules get it: lower-case Russian letters (the other
// Cyrillic letters read as Russian ones), "+" and the backslash after a
// vowel, "|" after a letter (the numeral tables' "ё"), a hyphen between
// letters; any other byte is no part of it.
void clean_word(std::string_view written, std::string& word) {
  word.clear();
  if (std::all_of(written.begin(), written.end(), [](char c) { return kLowerCaseLetters.has(c); })) {
    word.assign(written);  // the common case, already clean
    return;
  }
  for (std::size_t i = 0; i < written.size(); ++i) {
    const char c = written[i];
    if (kLowerCaseLetters.has(c)) {
      word += c;
    } else if (kCapitalLetters.has(c)) {
      word += to_lower_case(c);
    } else if (c == '+' || c == '\\') {
      if (!word.empty() && (kVowelLetters.has(word.back()) || word.back() == '|')) word += c;
    } else if (c == '-') {
      if (!word.empty() && word.back() != '-' && i + 1 < written.size() && is_cyrillic_letter(written[i + 1])) {
        word += c;
      }
    } else if (c == '|') {
      if (!word.empty() && kLowerCaseLetters.has(word.back())) word += c;
    } else {
      word += russian_reading(c);  // nothing for a byte that is no letter
    }
  }
}

}  // namespace

TextReader::TextReader(TextSources sources) : sources_(sources) {}

void TextReader::read(std::string_view line, ReadText& out) {
  out.status = ReadText::Status::kRead;
  out.words.clear();
  out.latin_word.clear();
  out.numbers_as_written = 0;
  tokenize(line, tokens_);
  capitals_ = CapitalsContext{sources_.stress_lexicon, line_mostly_capitals(tokens_)};
  pause_ = false;
  lone_letter_ = '\0';
  for (std::size_t at = 0; at < tokens_.size();) {
    said_.clear();
    if (const std::size_t used = read_spoken_form(tokens_, at, said_, &out.numbers_as_written); used != 0) {
      say(said_, out);
      at += used;
      continue;
    }
    const Token& token = tokens_[at];
    if (token.kind == TokenKind::kWord) {
      std::size_t used = read_initials(at);
      bool readable = used != 0 || read_word(at, used);
      // "Д'Артаньян", "О'Коннор": one word.
      while (readable && at + used + 1 < tokens_.size() && joins_by_apostrophe(tokens_, at + used)) {
        std::size_t more = 1;
        readable = read_word(at + used + 1, more);
        used += 1 + more;
      }
      if (!readable) {
        // The line is not read at all: the Latin word names why.
        out.status = ReadText::Status::kLatinWord;
        out.words.clear();
        out.latin_word.assign(latin_);
        return;
      }
      say(said_, out);
      at += used;
      continue;
    }
    // Punctuation and symbols that no spoken form read are dropped.
    if (token.kind == TokenKind::kPunctuation && makes_pause(tokens_, at)) pause_ = true;
    ++at;
  }
  if (lone_letter_ != '\0' && kBackwardParticles.find(lone_letter_) == std::string_view::npos) {
    name_lone_letter(out);
  }
  if (out.words.empty()) out.status = ReadText::Status::kNothingToRead;
}

// Initials: single capitals (and "Дж") each with its full stop, two or
// more in a row ("А.С. Пушкин", "Пушкин А. С.", "Ж.-К. Руссо"), or one
// before a capitalised word ("Н. Новгород") or before "и" and another
// initial ("А. и Б. Стругацкие"), are said by their letter names, with no
// pause.  A lone "Я."
// before a capitalised word is the pronoun ending a sentence.
std::size_t TextReader::read_initials(std::size_t at) {
  const std::size_t n = tokens_.size();
  std::size_t end = at;
  std::size_t initials = 0;
  while (true) {
    if (is_initial_at(tokens_, end)) {
      end += 2;
      ++initials;
    } else if (initials != 0 && end + 1 < n && tokens_[end].text == "-" && !tokens_[end].space_before &&
               !tokens_[end + 1].space_before && is_initial_at(tokens_, end + 1)) {
      end += 1;  // the hyphen of a double name: "Ж.-К. Руссо"
    } else {
      break;
    }
  }
  if (initials == 0) return 0;
  if (initials == 1) {
    const bool before_name = end < n && starts_with_capital(tokens_[end]) && tokens_[at].text != "Я"_cp;
    const bool before_and = end + 1 < n && tokens_[end].text == "и"_cp && is_initial_at(tokens_, end + 1);
    if (!before_name && !before_and) return 0;
  }
  for (std::size_t i = at; i < end; ++i) {
    const std::string_view name = said_as_initial(tokens_[i]);
    if (name.empty()) continue;  // a full stop or a hyphen
    said_ += ' ';
    said_ += name;
  }
  return end - at;
}

// A word: read part by part (between its hyphens), so that "IT-компания"
// or "e-mail" reads as far as each part can be read.  False for a Latin
// word (latin_ names it).
bool TextReader::read_word(std::size_t at, std::size_t& used) {
  const std::string_view written = tokens_[at].text;
  used = 1;
  latin_ = written;
  if (has_latin_letter(written) && !has_cyrillic_letter(written)) {
    // A Latin word, with its apostrophes ("O'Reilly", "McDonald's"), as the
    // Latin lexicon may hold it.
    std::size_t end = at + 1;
    while (end + 1 < tokens_.size() && joins_by_apostrophe(tokens_, end) && !has_cyrillic_letter(tokens_[end + 1].text)) {
      end += 2;
    }
    const Token& last = tokens_[end - 1];
    latin_ = std::string_view(written.data(), static_cast<std::size_t>(last.text.data() + last.text.size() - written.data()));
    if (sources_.latin_lexicon != nullptr) {
      if (const auto spelling = sources_.latin_lexicon->spelling(latin_)) {
        said_ += *spelling;
        used = end - at;
        return true;
      }
    }
    if (end != at + 1) return false;
  }
  if (written.find('-') != std::string_view::npos && !has_latin_letter(written) && is_capitals_word(written)) {
    read_capitals(written, capitals_, said_, scratch_);
    return true;
  }
  for (std::size_t begin = 0; begin <= written.size();) {
    const std::size_t hyphen = std::min(written.find('-', begin), written.size());
    if (begin != 0) said_ += '-';
    if (!read_part(written.substr(begin, hyphen - begin), at)) return false;
    begin = hyphen + 1;
  }
  return true;
}

// One part of a word.  Latin letters in a Cyrillic part are read as the
// Cyrillic letters they look like; a part in Latin letters only is read by
// the Latin lexicon, or, when all its letters are look-alikes, as the
// Russian word they spell if it is one; anything else is a Latin word.
bool TextReader::read_part(std::string_view part, std::size_t at) {
  if (!has_latin_letter(part)) {
    read_cyrillic_part(part);
    return true;
  }
  letters_.clear();
  if (!has_cyrillic_letter(part)) {
    if (sources_.latin_lexicon != nullptr) {
      if (const auto spelling = sources_.latin_lexicon->spelling(part)) {
        said_ += *spelling;
        return true;
      }
    }
    if (!only_look_alikes(part)) return false;
    append_with_look_alikes_read(part, letters_);
    if (!is_russian_word(letters_, at)) return false;
  } else if (!append_with_look_alikes_read(part, letters_)) {
    return false;
  }
  read_cyrillic_part(letters_);
  return true;
}

// Whether look-alikes read as Cyrillic make a Russian word: one the stress
// lexicon holds, or a one-letter word ("c", "y") standing alone next to a
// Cyrillic word (not "C" of "C-функция").
bool TextReader::is_russian_word(std::string_view letters, std::size_t at) {
  scratch_.clear();
  for (const char c : letters) {
    if (is_cyrillic_letter(c)) scratch_ += to_lower_case(c);
  }
  if (sources_.stress_lexicon != nullptr &&
      sources_.stress_lexicon->find(scratch_).kind != StressLexicon::Stress::Kind::kAbsent) {
    return true;
  }
  if (tokens_[at].text.size() != 1 || scratch_.size() != 1 ||
      kOneLetterWords.find(scratch_.front()) == std::string_view::npos) {
    return false;
  }
  const auto cyrillic_word = [&](std::size_t i) {
    return i < tokens_.size() && tokens_[i].kind == TokenKind::kWord && has_cyrillic_letter(tokens_[i].text);
  };
  return (at > 0 && cyrillic_word(at - 1)) || cyrillic_word(at + 1);
}

void TextReader::read_cyrillic_part(std::string_view part) {
  if (is_capitals_word(part)) {
    read_capitals(part, capitals_, said_, scratch_);
  } else {
    said_ += part;
  }
}

// The words step: each word of `said` cleaned and appended, with a break
// before it when a pause came since the last word, unless that word is a
// preposition without a vowel ("в", "к", "с": it belongs to what follows
// it, and a stretch ending in it would have no vowel to read).  A single
// consonant that is no preposition or particle is a letter, read by its
// name ("по оси Х"); so is a preposition written as a capital before a
// pause ("витамин С, и") and one ending the line.
void TextReader::say(std::string_view said, ReadText& out) {
  for (std::size_t begin = 0; begin < said.size();) {
    if (is_word_separator(said[begin])) {
      ++begin;
      continue;
    }
    std::size_t end = begin;
    while (end < said.size() && !is_word_separator(said[end])) ++end;
    const std::string_view written = said.substr(begin, end - begin);
    clean_word(written, word_);
    begin = end;
    if (word_.empty()) continue;
    if (is_letter_alone(word_)) {
      // "по оси Х", "пункт д": a letter, said by its name.
      const std::string_view name = letter_name(counterpart(word_.front(), kLowerCaseLetters, kCapitalLetters));
      word_.assign(name);
    }
    if (!out.words.empty()) {
      if (pause_) {
        const bool leans_forward = lone_letter_ != '\0' && !lone_capital_ &&
                                   kForwardPrepositions.find(lone_letter_) != std::string_view::npos;
        if (lone_letter_ != '\0' && lone_capital_) name_lone_letter(out);
        if (!leans_forward) {
          out.words += ' ';
          out.words += kClauseBreak;
        }
      }
      out.words += ' ';
    }
    pause_ = false;
    last_word_at_ = out.words.size();
    out.words += word_;
    const bool lone = word_.size() == 1 && !holds_vowel(word_);
    lone_letter_ = lone ? word_.front() : '\0';
    lone_capital_ = lone && kCapitalLetters.has(written.front());
  }
}

// The last word, a single letter, replaced by the letter's name.
void TextReader::name_lone_letter(ReadText& out) {
  out.words.resize(last_word_at_);
  out.words += letter_name(counterpart(lone_letter_, kLowerCaseLetters, kCapitalLetters));
  lone_letter_ = '\0';
}

}  // namespace phonetize::text
