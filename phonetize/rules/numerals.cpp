#include "phonetize/rules/numerals.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// The words are written as the word rules expect to read them: with the
// stress mark, "|" for "ё", and spelled as pronounced ("двена+цать",
// "пядеся+т", "шессо+т").  A "|" without a "+" is the "ё" of a first part
// that does not carry the word's stress ("тр|хсо+тый", "четыр|хсо+тый"): it
// stays one word, the stress on "со+", the "ё" unreduced.

// Cardinal words of a digit d: d, 10+d, 10·d and 100·d.  Row 0 is unused.
struct CardinalWords {
  std::string_view unit, teen, tens, hundreds;
};
constexpr std::array<CardinalWords, 10> kCardinalWords = {{
    {},
    {"оди+н"_cp, "оди+ннацать"_cp, "де+сять"_cp, "сто+"_cp},
    {"два+"_cp, "двена+цать"_cp, "два+цать"_cp, "две+сти"_cp},
    {"три+"_cp, "трина+цать"_cp, "три+цать"_cp, "три+ста"_cp},
    {"четы+ре"_cp, "четы+рнацать"_cp, "со+рок"_cp, "четы+реста"_cp},
    {"пя+ть"_cp, "пятна+цать"_cp, "пядеся+т"_cp, "пятсо+т"_cp},
    {"ше+сть"_cp, "шестна+цать"_cp, "шесдеся+т"_cp, "шессо+т"_cp},
    {"се+мь"_cp, "семна+цать"_cp, "се+мьдесят"_cp, "семсо+т"_cp},
    {"во+семь"_cp, "восемна+цать"_cp, "во+семьдесят"_cp, "восемсо+т"_cp},
    {"де+вять"_cp, "девятна+цать"_cp, "девяно+сто"_cp, "девятсо+т"_cp},
}};

// Ordinal stems of a digit d (the ending is written right after them) and
// the combining forms that stand before the ordinal stem of a scale word
// ("дву+х ты+сячный").  The stems "втор", "шест", "седьм", "восьм" and
// "сороков" carry no stress: it goes onto the ending.  Row 0 is unused.
struct OrdinalStems {
  std::string_view unit, teen, tens, hundreds, unit_combining, tens_combining;
};
constexpr std::array<OrdinalStems, 10> kOrdinalStems = {{
    {},
    {"пе+рв"_cp, "оди+ннацат"_cp, "деся+т"_cp, "со+т"_cp, "одна"_cp, "десяти+"_cp},
    {"втор"_cp, "двена+цат"_cp, "дваца+т"_cp, "двухсо+т"_cp, "дву+х"_cp, "двацати+"_cp},
    {"тре+ть"_cp, "трина+цат"_cp, "трица+т"_cp, "тр|хсо+т"_cp, "тр|+х"_cp, "трицати+"_cp},
    {"четв|+рт"_cp, "четы+рнацат"_cp, "сороков"_cp, "четыр|хсо+т"_cp, "четыр|+х"_cp, "сорока+"_cp},
    {"пя+т"_cp, "пятна+цат"_cp, "пятидеся+т"_cp, "пятисо+т"_cp, "пяти+"_cp, "пяти+десяти"_cp},
    {"шест"_cp, "шестна+цат"_cp, "шестидеся+т"_cp, "шестисо+т"_cp, "шести+"_cp, "шести+десяти"_cp},
    {"седьм"_cp, "семна+дцат"_cp, "семидеся+т"_cp, "семисо+т"_cp, "семи+"_cp, "семи+десяти"_cp},
    {"восьм"_cp, "восемна+дцат"_cp, "восьмидеся+т"_cp, "восьмисо+т"_cp, "восьми+"_cp, "восьми+десяти"_cp},
    {"девя+т"_cp, "девятна+дцат"_cp, "девяно+ст"_cp, "девятисо+т"_cp, "девяти+"_cp, "девяно+ста"_cp},
}};

// The scale word of a group of three digits: thousands, millions, billions.
// Row 0 (the units group) is unused.
struct ScaleWords {
  std::string_view one, few, many, ordinal_stem;
};
constexpr std::array<ScaleWords, 4> kScaleWords = {{
    {},
    {"ты+сяча"_cp, "ты+сячи"_cp, "ты+сяч"_cp, "ты+сячн"_cp},
    {"миллио+н"_cp, "миллио+на"_cp, "миллио+нов"_cp, "миллио+нн"_cp},
    {"миллиа+рд"_cp, "миллиа+рда"_cp, "миллиа+рдов"_cp, "миллиа+рдн"_cp},
}};

constexpr std::string_view kZero = "но+ль "_cp;
constexpr std::string_view kFeminineOne = "одна+"_cp;
constexpr std::string_view kFeminineTwo = "две+"_cp;
constexpr std::string_view kHundredOrdinalPrefix = "сто+ "_cp;
// "1-го" reads "одно+", "1-на" "одна+": the stem, the ending's vowel, stress.
constexpr std::string_view kOneStem = "одн"_cp;
constexpr std::string_view kTwoNeuter = "две+ "_cp;
constexpr std::string_view kTeenCombiningEnd = "и "_cp;

// The ordinal of a decimal fraction's denominator by the number of digits
// after the comma: tenths, hundredths, ... (index k - 1).
constexpr std::array<std::string_view, 11> kDecimalDenominatorStems = {
    "деся+т"_cp,      "со+т"_cp,         "ты+сячн"_cp,    "десятиты+сячн"_cp,
    "стоты+сячн"_cp,  "миллио+нн"_cp,    "десятимиллио+нн"_cp, "стомиллио+нн"_cp,
    "миллиа+рдн"_cp,  "десятимиллиа+рдн"_cp, "стомиллиа+рдн"_cp,
};
// "це+лая", "це+лых": the whole part of a decimal fraction.
constexpr std::string_view kWholeStem = "це+л"_cp;
constexpr std::string_view kSingularEnding = "ая "_cp;
constexpr std::string_view kPluralEnding = "ых "_cp;

// Endings the modes give a number that has none of its own.  In feminine
// mode they only select "одна+" and "две+"; a denominator agrees with the
// numerator, and after "тре+ть" the plural has "и" and the singular is "я".
struct StoredEnding {
  std::string_view text;
  std::size_t length;
};
constexpr StoredEnding kFeminineOneEnding = {"а "_cp, 1};
constexpr StoredEnding kFeminineTwoEnding = {"е "_cp, 1};
constexpr StoredEnding kDenominatorSingular = {"ая "_cp, 2};
constexpr StoredEnding kDenominatorSingularOfThree = {"я"_cp, 2};
constexpr StoredEnding kDenominatorPlural = {"ых "_cp, 2};
constexpr StoredEnding kDenominatorPluralOfThree = {"их "_cp, 2};

// Letters that may start an ending written after a hyphen.
constexpr LetterClass kEndingVowels{"аоеиу|ыэюя"_cp};
// An ending written without a vowel ("-й", "-х", "-м") abbreviates one that
// starts with this vowel ("пе+рвый", "пя+тых"); a stressed "-й" is "о+й".
constexpr char kAbbreviatedEndingVowel = "ы"_ch;
constexpr char kStressedAbbreviatedVowelBeforeJ = "о"_ch;
// After the stem of three an abbreviated ending starts with "и": "тре+тьих";
// "3-й" is "тре+тий".
constexpr std::string_view kThirdBeforeJ = "тре+ти"_cp;
constexpr std::string_view kThirdAbbreviated = "тре+тьи"_cp;

constexpr int kMaxDigits = 12;

// The digits of a number of at most twelve digits, position 0 the units.
struct Digits {
  std::array<int, kMaxDigits> at{};
  int count = 0;
  int lowest_nonzero = kMaxDigits;

  explicit Digits(std::string_view run) {
    count = static_cast<int>(run.size());
    for (int p = 0; p < count; ++p) at[p] = run[run.size() - 1 - p] - '0';
    for (int p = kMaxDigits - 1; p >= 0; --p) {
      if (at[p] != 0) lowest_nonzero = p;
    }
  }
  int units(int group) const { return at[3 * group]; }
  int tens(int group) const { return at[3 * group + 1]; }
  int hundreds(int group) const { return at[3 * group + 2]; }
  int value(int group) const { return 100 * hundreds(group) + 10 * tens(group) + units(group); }
};

// An ordinal ending: `length` characters from `start` of the text that holds
// it, fewer where that text ends.  The text is the sentence text for an
// ending written after a hyphen, otherwise a copy owned by the expansion.
struct Ending {
  std::string* holder = nullptr;
  std::size_t start = 0;
  std::size_t length = 0;
  // Rebuilt from an ending written without a vowel: "ы" and the letters.
  bool abbreviated = false;

  std::string_view chars() const {
    const std::string_view all(*holder);
    if (start >= all.size()) return {};
    return all.substr(start, std::min(length, all.size() - start));
  }
  // The k-th character from the start, also past the ending's length.
  char at(std::size_t k) const { return start + k < holder->size() ? (*holder)[start + k] : '\0'; }
  // The letters written after the hyphen of an abbreviated ending.
  std::string_view letters() const { return chars().substr(1); }
};

std::size_t digit_run_end(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_digit(text[pos])) ++pos;
  return pos;
}

// The number the last two digits of the digit run pos..run_end (not empty)
// write: "2011" gives 11, "7" gives 7.
int last_two_digits(std::string_view text, std::size_t pos, std::size_t run_end) {
  const int units = text[run_end - 1] - '0';
  return run_end - pos >= 2 ? 10 * (text[run_end - 2] - '0') + units : units;
}

// A count ending in 1 but not in 11 takes the singular of what it counts
// ("два+цать одна+ це+лая", "одна+ пя+тая"); any other count, the teens
// among them, the genitive plural ("оди+ннацать це+лых", "оди+ннацать
// пя+тых", "две+ пя+тых").
constexpr bool counts_one(int count) { return count % 10 == 1 && count % 100 != 11; }

char char_at(std::string_view text, std::size_t pos) { return pos < text.size() ? text[pos] : '\0'; }

// The ordinal whose digits end before the hyphen at `hyphen`.  The ending
// starts at the first vowel after the hyphen ("-ого" gives "ого", "-го" "о")
// and runs up to the next blank, "." or digit; any other character belongs
// to it ("5-го," has the ending "о,").  Without a vowel in that word the
// ending is rebuilt in `own` as "ы" and the letters.  Returns the end of the
// word.
std::size_t read_hyphen_ending(std::string& text, std::size_t hyphen, Ending& ending, std::string& own) {
  std::size_t word_end = hyphen + 1;
  while (word_end < text.size() && text[word_end] != ' ' && text[word_end] != '.' && !is_digit(text[word_end])) {
    ++word_end;
  }
  for (std::size_t i = hyphen + 1; i < word_end; ++i) {
    if (is_one_of(text[i], kEndingVowels)) {
      ending = {&text, i, word_end - i, false};
      return word_end;
    }
  }
  own.assign(1, kAbbreviatedEndingVowel);
  own.append(text, hyphen + 1, word_end - hyphen - 1);
  ending = {&own, 0, own.size(), true};
  return word_end;
}

void use_stored_ending(StoredEnding stored, Ending& ending, std::string& own) {
  own = std::string(stored.text);
  ending = {&own, 0, stored.length, false};
}

// The stress goes onto the first vowel of the ending, for the stems that have
// none of their own: the vowel is copied one place to the left and "+"
// written where it stood ("ой" becomes "о+й").  In the sentence text this
// overwrites the hyphen or a consonant of the ending ("2-го" becomes
// "2-о+"); a stored or rebuilt ending is changed as a copy.
void move_stress(Ending& ending, std::string& own) {
  if (ending.holder != &own) {
    std::string& text = *ending.holder;
    text[ending.start - 1] = text[ending.start];
    text[ending.start] = '+';
    --ending.start;
    ++ending.length;
    return;
  }
  const std::string_view chars = ending.chars();
  std::string moved;
  moved.reserve(chars.size() + 1);
  moved += chars.front();
  moved += '+';
  moved.append(chars.substr(1));
  if (ending.abbreviated && ending.letters().starts_with("й"_cp)) moved.front() = kStressedAbbreviatedVowelBeforeJ;
  own = std::move(moved);
  ending.start = 0;
  ending.length = own.size();
}

class NumberWriter {
 public:
  NumberWriter(const Digits& digits, std::string& out) : digits_(digits), out_(out) {}

  void word(std::string_view w) {
    out_ += w;
    out_ += ' ';
  }

  void stem_with_ending(std::string_view stem, const Ending& ending) {
    out_ += stem;
    out_ += ending.chars();
    out_ += ' ';
  }

  // A group of a cardinal, or one above the last non-zero digit of an
  // ordinal.  A unit word left out before its scale word ("ты+сяча" for
  // 1000) still leaves its blank; the units group ends with one more blank.
  void cardinal_group(int r) {
    const int h = digits_.hundreds(r), t = digits_.tens(r), u = digits_.units(r), v = digits_.value(r);
    if (h != 0) word(kCardinalWords[h].hundreds);
    if (t == 1 && u != 0) {
      word(kCardinalWords[u].teen);
    } else {
      if (t != 0) word(kCardinalWords[t].tens);
      if (u != 0) word(unit_word_of_group(r, u, v));
    }
    if (v == 0) return;
    if (r == 0) {
      out_ += ' ';
    } else if (u == 1 && t != 1) {
      word(kScaleWords[r].one);
    } else if (u >= 2 && u <= 4 && t != 1) {
      word(kScaleWords[r].few);
    } else {
      word(kScaleWords[r].many);
    }
  }

  // The last non-zero digit of an ordinal lies in the units group.
  void ordinal_units(Ending& ending, std::string& own) {
    const int h = digits_.hundreds(0), t = digits_.tens(0), u = digits_.units(0);
    const int z = digits_.lowest_nonzero;
    if (h != 0) {
      if (z == 2) return stem_with_ending(kOrdinalStems[h].hundreds, ending);
      word(kCardinalWords[h].hundreds);
    }
    if (t == 1 && u != 0) return stem_with_ending(kOrdinalStems[u].teen, ending);
    if (t != 0) {
      if (z == 1) {
        if (t == 4) move_stress(ending, own);
        return stem_with_ending(kOrdinalStems[t].tens, ending);
      }
      word(kCardinalWords[t].tens);
    }
    if (u == 0) return;
    // "1-я." : the final "." goes to the end of the text, so that the ending
    // is followed by a blank.
    if (ending.at(1) == '.') {
      (*ending.holder)[ending.start + 1] = ' ';
      ending.holder->push_back('.');
    }
    const char first = ending.at(0), second = ending.at(1);
    if (u == 1 && (first == "а"_ch || first == "о"_ch) && second == ' ') {
      out_ += kOneStem;
      out_ += first;
      out_ += "+ ";
      return;
    }
    if (u == 2 && first == "е"_ch && second == ' ') {
      out_ += kTwoNeuter;
      return;
    }
    if (u == 3 && ending.abbreviated) {
      out_ += ending.letters().starts_with("й"_cp) ? kThirdBeforeJ : kThirdAbbreviated;
      out_ += ending.letters();
      out_ += ' ';
      return;
    }
    if (u == 2 || u == 6 || u == 7 || u == 8) move_stress(ending, own);
    stem_with_ending(kOrdinalStems[u].unit, ending);
  }

  // The last non-zero digit of an ordinal lies in the group of thousands,
  // millions or billions: "дву+х ты+сячный", "однаты+сячный".
  void compound_ordinal(int r, const Ending& ending) {
    const int h = digits_.hundreds(r), t = digits_.tens(r), u = digits_.units(r);
    if (h == 1) {
      out_ += kHundredOrdinalPrefix;
    } else if (h >= 2) {
      word(kOrdinalStems[h].hundreds);
    }
    if (t == 1 && u != 0) {
      out_ += kOrdinalStems[u].teen;
      out_ += kTeenCombiningEnd;
    } else {
      if (t != 0) word(kOrdinalStems[t].tens_combining);
      if (u == 1) {
        out_ += kOrdinalStems[1].unit_combining;
      } else if (u >= 2) {
        word(kOrdinalStems[u].unit_combining);
      }
    }
    stem_with_ending(kScaleWords[r].ordinal_stem, ending);
  }

 private:
  // The unit word before a scale word: "одна+ ты+сяча", "две+ ты+сячи"; no
  // word for a leading one ("ты+сяча", "миллио+н", but "оди+н миллио+н"
  // when leading zeros were written).
  std::string_view unit_word_of_group(int r, int u, int v) const {
    if (r == 1) {
      if (u == 1) return digits_.count == 4 ? std::string_view() : kFeminineOne;
      if (u == 2) return kFeminineTwo;
    } else if (r >= 2 && v == 1 && digits_.count == 3 * r + 1) {
      return {};
    }
    return kCardinalWords[u].unit;
  }

  const Digits& digits_;
  std::string& out_;
};

// Writes the integer as a cardinal, or as an ordinal with `ending`.
void write_integer(const Digits& digits, Ending* ending, std::string& own, std::string& out) {
  out += ' ';
  if (digits.lowest_nonzero == kMaxDigits) {
    out += kZero;
    return;
  }
  NumberWriter writer(digits, out);
  for (int r = 3; r >= 0; --r) {
    if (ending == nullptr || 3 * r > digits.lowest_nonzero) {
      writer.cardinal_group(r);
    } else if (r == 0) {
      writer.ordinal_units(*ending, own);
      return;
    } else {
      writer.compound_ordinal(r, *ending);
      return;
    }
  }
}

// Digits read one by one, each as its cardinal word: "но+ль " for 0.
void write_digit_by_digit(std::string_view digits, std::string& out) {
  for (const char c : digits) {
    const int d = c - '0';
    out += d == 0 ? kZero : kCardinalWords[d].unit;
    if (d != 0) out += ' ';
  }
}

// The integer at pos..run_end (not empty), as a cardinal or as an ordinal
// with the hyphen ending after it or the ending `mode` gives; a fraction is
// not looked for.  Returns the end of the form read.
std::size_t expand_integer(std::string& text, std::size_t pos, std::size_t run_end, NumberMode mode,
                           std::string& out) {
  const char last_digit = text[run_end - 1];
  const char tens_digit = run_end - pos >= 2 ? text[run_end - 2] : '\0';

  std::string own;
  Ending ending;
  bool ordinal = false;
  std::size_t end = run_end;
  if (char_at(text, run_end) == '-') {
    end = read_hyphen_ending(text, run_end, ending, own);
    ordinal = true;
  } else if (mode.kind == NumberMode::Kind::feminine && tens_digit != '1' &&
             (last_digit == '1' || last_digit == '2')) {
    use_stored_ending(last_digit == '1' ? kFeminineOneEnding : kFeminineTwoEnding, ending, own);
    ordinal = true;
  } else if (mode.kind == NumberMode::Kind::denominator) {
    // The ordinal of three has endings of its own ("тре+тья", "тре+тьих");
    // one in the teens takes those of the teen ("трина+цатая").
    const bool third = last_digit == '3' && tens_digit != '1';
    if (counts_one(mode.numerator_last_two_digits)) {
      use_stored_ending(third ? kDenominatorSingularOfThree : kDenominatorSingular, ending, own);
    } else {
      use_stored_ending(third ? kDenominatorPluralOfThree : kDenominatorPlural, ending, own);
    }
    ordinal = true;
  }
  const std::string_view run = std::string_view(text).substr(pos, run_end - pos);
  if (run.size() > static_cast<std::size_t>(kMaxDigits)) {
    // No number words that large: a code, a telephone number.  Its ending,
    // if any, goes with it.
    out += ' ';
    write_digit_by_digit(run, out);
    return end;
  }
  write_integer(Digits(run), ordinal ? &ending : nullptr, own, out);
  return end;
}

}  // namespace

std::size_t expand_number(std::string& text, std::size_t pos, std::string& out, NumberMode mode) {
  if (pos >= text.size() || !is_digit(text[pos])) return pos;
  // A chain of fractions ("1,2,3", "1/2/3") is read link by link: the number
  // after each separator reads its own follower.  The denominator word of a
  // decimal fraction comes after everything its second number read, so the
  // words owed are kept, innermost last.
  std::vector<std::string_view> owed;
  std::size_t end = pos;
  for (;;) {
    const std::size_t run_end = digit_run_end(text, pos);
    const char follower = char_at(text, run_end);
    const bool fraction = (follower == ',' || follower == '/') && is_digit(char_at(text, run_end + 1));
    if (!fraction) {
      end = expand_integer(text, pos, run_end, mode, out);
      break;
    }
    // The first number, read as if the separator were a blank.
    const int first_count = last_two_digits(text, pos, run_end);
    expand_integer(text, pos, run_end, NumberMode::feminine(), out);
    const std::size_t second = run_end + 1;
    if (follower == '/') {
      // "2/3": the feminine numerator, then the denominator as an ordinal.
      mode = NumberMode::denominator(first_count);
      pos = second;
      continue;
    }
    // "3,25": three, "це+лых", twenty-five, "со+тых".
    out += kWholeStem;
    out += counts_one(first_count) ? kSingularEnding : kPluralEnding;
    const std::size_t second_end = digit_run_end(text, second);
    const std::size_t places = second_end - second;
    if (places > kDecimalDenominatorStems.size()) {
      // No denominator word that small: the digits are read one by one.
      write_digit_by_digit(std::string_view(text).substr(second, places), out);
      end = second_end;
      break;
    }
    owed.push_back(counts_one(last_two_digits(text, second, second_end)) ? kSingularEnding : kPluralEnding);
    owed.push_back(kDecimalDenominatorStems[places - 1]);
    mode = NumberMode::feminine();
    pos = second;
  }
  for (auto word = owed.rbegin(); word != owed.rend(); ++word) out += *word;
  return end;
}

}  // namespace phonetize
