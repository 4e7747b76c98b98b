#include "phonetize/rules/normalisation.h"

#include <array>
#include <string_view>

#include "phonetize/rules/notation.h"
#include "phonetize/rules/numerals.h"

namespace phonetize {
namespace {

char char_at(std::string_view text, std::size_t pos) { return pos < text.size() ? text[pos] : '\0'; }

// ---- Digit groups ----

constexpr std::string_view kPomoschn = "помо+щн"_cp;
constexpr std::size_t kPomoschnSh = 5;  // the "щ", read "ш"

bool digit_before(std::string_view text, std::size_t i) { return i > 0 && is_digit(text[i - 1]); }

// A "0" that begins the digits of a decimal fraction ("1,05") is not a
// leading zero.
bool after_decimal_comma(std::string_view text, std::size_t i) {
  return i >= 2 && text[i - 1] == ',' && is_digit(text[i - 2]);
}

// ---- Capitals ----

constexpr LetterClass kCapitals{"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp};
constexpr std::string_view kLowerCase = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_cp;

// The names of the capitals, in the order of the alphabet.  Every name but
// that of "Ё" ends with a blank, so "ЁЖ" reads "йо+жэ+ ".
constexpr std::array<std::string_view, 33> kLetterNames = {
    "а+ "_cp,    "бэ+ "_cp,   "вэ+ "_cp,  "гэ+ "_cp,   "дэ+ "_cp,   "йе+ "_cp,   "йо+"_cp,  // А-Ё
    "жэ+ "_cp,   "зэ+ "_cp,   "и+ "_cp,   "и+ кра+ткое "_cp,                            // Ж-Й
    "ка+ "_cp,   "э+ль "_cp,  "э+м "_cp,  "э+н "_cp,   "о+ "_cp,    "пэ+ "_cp,           // К-П
    "э+р "_cp,   "э+с "_cp,   "тэ+ "_cp,  "у+ "_cp,    "э+ф "_cp,   "ха+ "_cp,           // Р-Х
    "цэ+ "_cp,   "че+ "_cp,   "ша+ "_cp,  "ща+ "_cp,   "твё+рдый зна+к "_cp,              // Ц-Ъ
    "ы+ "_cp,    "мя+гкий зна+к "_cp,     "э+ "_cp,    "йу+ "_cp,   "йа+ "_cp,           // Ы-Я
};
static_assert(kCapitals.letters().size() == kLetterNames.size() && kLowerCase.size() == kLetterNames.size());

// Written after a capital (as in number words), "|" keeps it a letter.
constexpr char kYoBar = '|';

bool is_capital(char c) { return is_one_of(c, kCapitals); }

// ---- Signs ----

constexpr std::string_view kEqualsWord = " равно+"_cp;
constexpr std::string_view kPlusWord = " плю+с"_cp;

// ---- Loan phrases ----

// A loan phrase and the places (counted from its first character, "+" and
// "-" included) of the "е" read "э" after a hard consonant; a phrase with one
// such "е" names it twice.
struct LoanPhrase {
  std::string_view pattern;
  std::size_t first_e;
  std::size_t second_e;
};
constexpr std::array<LoanPhrase, 9> kLoanPhrases = {{
    {"де-ю+ре"_cp, 1, 6},
    {"де-фа+кто"_cp, 1, 1},
    {"но+та-бе+не"_cp, 7, 10},
    {"те+т-а-те+т"_cp, 1, 8},
    {"па-де-де+"_cp, 4, 7},
    {"па+де-труа+"_cp, 4, 4},
    {"арие+тта"_cp, 3, 3},
    {"дие+та"_cp, 2, 2},
    {"диет"_cp, 2, 2},
}};

constexpr PatternList kLoanPhraseList([] {
  std::array<std::string_view, kLoanPhrases.size()> patterns;
  for (std::size_t i = 0; i < patterns.size(); ++i) patterns[i] = kLoanPhrases[i].pattern;
  return patterns;
}());

// The hyphens of a loan phrase are read as blanks: the first two from the
// start of the match, wherever they stand.
void blank_hyphens_from(std::string& text, std::size_t from) {
  for (int n = 0; n < 2; ++n) {
    const auto hyphen = text.find('-', from);
    if (hyphen == npos) return;
    text[hyphen] = ' ';
    from = hyphen + 1;
  }
}

}  // namespace

void normalize_numerals(std::string& text) {
  for (auto at = find(text, kPomoschn); at != npos; at = find(text, kPomoschn, at)) {
    text[at + kPomoschnSh] = "ш"_ch;
  }
  // From the first blank on, the text is written into a new one as it is
  // scanned, so that no blank moves the rest; what stands before the scan
  // position is read there.
  const auto blanks_at = [&text](std::string_view before, std::size_t i) -> std::string_view {
    const char next = char_at(text, i + 1);
    if (text[i] == '0' && is_digit(next) && !digit_before(before, before.size()) &&
        !after_decimal_comma(before, before.size())) {
      return "0 ";
    }
    if (text[i] == '-' && !before.empty() && is_digit(before.back()) && is_digit(next)) return " - ";
    return {};
  };
  std::size_t first = text.find_first_of("0-");
  while (first != npos && blanks_at(std::string_view(text).substr(0, first), first).empty()) {
    first = text.find_first_of("0-", first + 1);
  }
  if (first == npos) return;
  std::string out(text, 0, first);
  out.reserve(text.size() + text.size() / 4);
  for (std::size_t i = first; i < text.size(); ++i) {
    const std::string_view put = blanks_at(out, i);
    if (put.empty()) {
      out += text[i];
    } else {
      out += put;
    }
  }
  text = std::move(out);
}

void pronounce_bog(std::string& text) {
  constexpr std::string_view kBog = "Бог"_cp;
  for (auto at = find(text, kBog); at != npos; at = find(text, kBog, at + 1)) {
    const char next = char_at(text, at + kBog.size());
    text[at + 2] = next == ' ' || next == '.' ? "х"_ch : 'h';
  }
}

std::string_view letter_name(char capital) {
  const std::size_t letter = kCapitals.letters().find(capital);
  if (capital == '\0' || letter == std::string_view::npos) return {};
  std::string_view name = kLetterNames[letter];
  if (name.ends_with(' ')) name.remove_suffix(1);
  return name;
}

void lower_or_spell_capitals(std::string& text) {
  // Capitals are lower-cased in place; from the first letter name on, the
  // text is written into a new one, so that no name moves the rest.
  std::string out;
  bool rewriting = false;
  char spelled = 'n';  // 'y' right after a capital that was spelled out
  for (std::size_t i = text.find_first_not_of(' '); i < text.size(); ++i) {
    const char c = text[i];
    if (!is_capital(c)) {
      spelled = 'n';
      if (rewriting) out += c;
      continue;
    }
    const std::size_t letter = kCapitals.letters().find(c);
    const char next = char_at(text, i + 1);
    bool spell = false;
    if (spelled == 'y' || is_capital(next) || is_digit(next)) {
      spell = next != kYoBar;
    } else if (next == '.') {
      if (i + 2 < text.size()) text[i + 1] = ' ';
      spell = true;
    }
    if (spell && !rewriting) {
      out.reserve(text.size() + text.size() / 2);
      out.assign(text, 0, i);
      rewriting = true;
    }
    if (spell) {
      out += kLetterNames[letter];
      spelled = 'y';
    } else if (rewriting) {
      out += kLowerCase[letter];
    } else {
      text[i] = kLowerCase[letter];
    }
  }
  if (rewriting) text = std::move(out);
}

// From the first sign on, the text is written into a new one, so that no
// sign word moves the rest.  The scan does not look into the sign words:
// they hold no sign that a rule would rewrite.
void spell_signs(std::string& text) {
  const auto word_at = [&text](std::string_view before, std::size_t i) -> std::string_view {
    if (text[i] == '=') return kEqualsWord;
    if (text[i] != '+') return {};
    const char b = before.empty() ? '\0' : before.back();
    return b == ' ' || is_digit(b) || is_digit(char_at(text, i + 1)) ? kPlusWord : std::string_view();
  };
  std::size_t first = text.find_first_of("=+");
  while (first != npos && word_at(std::string_view(text).substr(0, first), first).empty()) {
    first = text.find_first_of("=+", first + 1);
  }
  if (first == npos) return;
  std::string out(text, 0, first);
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = first; i < text.size(); ++i) {
    const std::string_view word = word_at(out, i);
    if (word.empty()) {
      out += text[i];
    } else {
      out += word;
      out += ' ';
    }
  }
  text = std::move(out);
}

void spell_numbers(std::string& text) {
  // The words are written into a new text, so that no number moves the rest.
  // expand_number changes the text only from the number on, which is not
  // copied yet.
  std::string out;
  std::string words;
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_digit(text[i])) {
      ++i;
      continue;
    }
    words.clear();
    const std::size_t end = expand_number(text, i, words);
    out.append(text, copied, i - copied);
    out += words;
    i = copied = end;
  }
  if (copied == 0) return;
  out.append(text, copied);
  text = std::move(out);
}

void harden_loan_phrases(std::string& text) {
  // Most texts hold none of the phrases: one indexed pass tells.
  if (!kLoanPhraseList.first_occurring(text)) return;
  for (const LoanPhrase& phrase : kLoanPhrases) {
    const auto at = find(text, phrase.pattern);
    if (at == npos) continue;
    text[at + phrase.first_e] = "э"_ch;
    text[at + phrase.second_e] = "э"_ch;
    blank_hyphens_from(text, at);
  }
}

void normalize_text(std::string& text) {
  normalize_numerals(text);
  pronounce_bog(text);
  lower_or_spell_capitals(text);
  spell_signs(text);
  spell_numbers(text);
  harden_loan_phrases(text);
}

}  // namespace phonetize
