#include "phonetize/text/numeral_forms.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "common/cp1251.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;

// The six case forms of one word, in the order of Case: nominative,
// genitive, dative, accusative, instrumental, prepositional.
using CaseForms = std::array<std::string_view, 6>;

std::string_view form_of(const CaseForms& forms, Case c) { return forms[static_cast<std::size_t>(c)]; }

// Cardinals.  Zero, and one in each gender and the plural.
constexpr CaseForms kZero = {"но+ль"_cp, "нуля+"_cp, "нулю+"_cp, "но+ль"_cp, "нул|+м"_cp, "нуле+"_cp};
constexpr CaseForms kOneMasculine = {"оди+н"_cp, "одного+"_cp, "одному+"_cp, "оди+н"_cp, "одни+м"_cp, "одно+м"_cp};
constexpr CaseForms kOneFeminine = {"одна+"_cp, "одно+й"_cp, "одно+й"_cp, "одну+"_cp, "одно+й"_cp, "одно+й"_cp};
constexpr CaseForms kOneNeuter = {"одно+"_cp, "одного+"_cp, "одному+"_cp, "одно+"_cp, "одни+м"_cp, "одно+м"_cp};
constexpr CaseForms kOnePlural = {"одни+"_cp, "одни+х"_cp, "одни+м"_cp, "одни+"_cp, "одни+ми"_cp, "одни+х"_cp};
// Two: "две+" for a feminine noun, the other cases shared.
constexpr CaseForms kTwoMasculine = {"два+"_cp, "дву+х"_cp, "дву+м"_cp, "два+"_cp, "двумя+"_cp, "дву+х"_cp};
constexpr CaseForms kTwoFeminine = {"две+"_cp, "дву+х"_cp, "дву+м"_cp, "две+"_cp, "двумя+"_cp, "дву+х"_cp};
constexpr CaseForms kBothMasculine = {"о+ба"_cp, "обо+их"_cp, "обо+им"_cp, "о+ба"_cp, "обо+ими"_cp, "обо+их"_cp};
constexpr CaseForms kBothFeminine = {"о+бе"_cp, "обе+их"_cp, "обе+им"_cp, "о+бе"_cp, "обе+ими"_cp, "обе+их"_cp};

// Three to nine (rows 0 to 2 unused): three and four decline like "два+",
// five to nine like a noun in "-ь", the stress on the ending.
constexpr std::array<CaseForms, 10> kUnits = {{
    {},
    {},
    {},
    {"три+"_cp, "тр|+х"_cp, "тр|+м"_cp, "три+"_cp, "тремя+"_cp, "тр|+х"_cp},
    {"четы+ре"_cp, "четыр|+х"_cp, "четыр|+м"_cp, "четы+ре"_cp, "четырьмя+"_cp, "четыр|+х"_cp},
    {"пя+ть"_cp, "пяти+"_cp, "пяти+"_cp, "пя+ть"_cp, "пятью+"_cp, "пяти+"_cp},
    {"ше+сть"_cp, "шести+"_cp, "шести+"_cp, "ше+сть"_cp, "шестью+"_cp, "шести+"_cp},
    {"се+мь"_cp, "семи+"_cp, "семи+"_cp, "се+мь"_cp, "семью+"_cp, "семи+"_cp},
    {"во+семь"_cp, "восьми+"_cp, "восьми+"_cp, "во+семь"_cp, "восемью+"_cp, "восьми+"_cp},
    {"де+вять"_cp, "девяти+"_cp, "девяти+"_cp, "де+вять"_cp, "девятью+"_cp, "девяти+"_cp},
}};

// Ten to nineteen (row d is 10 + d).  Ten is stressed on its ending like
// five; the teens keep the stress of their nominative.
constexpr std::array<CaseForms, 10> kTeens = {{
    {"де+сять"_cp, "десяти+"_cp, "десяти+"_cp, "де+сять"_cp, "десятью+"_cp, "десяти+"_cp},
    {"оди+ннацать"_cp, "оди+ннацати"_cp, "оди+ннацати"_cp, "оди+ннацать"_cp, "оди+ннацатью"_cp, "оди+ннацати"_cp},
    {"двена+цать"_cp, "двена+цати"_cp, "двена+цати"_cp, "двена+цать"_cp, "двена+цатью"_cp, "двена+цати"_cp},
    {"трина+цать"_cp, "трина+цати"_cp, "трина+цати"_cp, "трина+цать"_cp, "трина+цатью"_cp, "трина+цати"_cp},
    {"четы+рнацать"_cp, "четы+рнацати"_cp, "четы+рнацати"_cp, "четы+рнацать"_cp, "четы+рнацатью"_cp,
     "четы+рнацати"_cp},
    {"пятна+цать"_cp, "пятна+цати"_cp, "пятна+цати"_cp, "пятна+цать"_cp, "пятна+цатью"_cp, "пятна+цати"_cp},
    {"шестна+цать"_cp, "шестна+цати"_cp, "шестна+цати"_cp, "шестна+цать"_cp, "шестна+цатью"_cp, "шестна+цати"_cp},
    {"семна+цать"_cp, "семна+цати"_cp, "семна+цати"_cp, "семна+цать"_cp, "семна+цатью"_cp, "семна+цати"_cp},
    {"восемна+цать"_cp, "восемна+цати"_cp, "восемна+цати"_cp, "восемна+цать"_cp, "восемна+цатью"_cp,
     "восемна+цати"_cp},
    {"девятна+цать"_cp, "девятна+цати"_cp, "девятна+цати"_cp, "девятна+цать"_cp, "девятна+цатью"_cp,
     "девятна+цати"_cp},
}};

// The tens (rows 0 and 1 unused).  "со+рок", "девяно+сто" and "сто+" have
// one form for every oblique case; in fifty to eighty both parts decline.
constexpr std::array<CaseForms, 10> kTens = {{
    {},
    {},
    {"два+цать"_cp, "двацати+"_cp, "двацати+"_cp, "два+цать"_cp, "двацатью+"_cp, "двацати+"_cp},
    {"три+цать"_cp, "трицати+"_cp, "трицати+"_cp, "три+цать"_cp, "трицатью+"_cp, "трицати+"_cp},
    {"со+рок"_cp, "сорока+"_cp, "сорока+"_cp, "со+рок"_cp, "сорока+"_cp, "сорока+"_cp},
    {"пядеся+т"_cp, "пяти+десяти"_cp, "пяти+десяти"_cp, "пядеся+т"_cp, "пятью+десятью"_cp, "пяти+десяти"_cp},
    {"шесдеся+т"_cp, "шести+десяти"_cp, "шести+десяти"_cp, "шесдеся+т"_cp, "шестью+десятью"_cp, "шести+десяти"_cp},
    {"се+мьдесят"_cp, "семи+десяти"_cp, "семи+десяти"_cp, "се+мьдесят"_cp, "семью+десятью"_cp, "семи+десяти"_cp},
    {"во+семьдесят"_cp, "восьми+десяти"_cp, "восьми+десяти"_cp, "во+семьдесят"_cp, "восемью+десятью"_cp,
     "восьми+десяти"_cp},
    {"девяно+сто"_cp, "девяно+ста"_cp, "девяно+ста"_cp, "девяно+сто"_cp, "девяно+ста"_cp, "девяно+ста"_cp},
}};

// The hundreds (row 0 unused).  From two hundred on both parts decline,
// the stress on the second ("двухсо+т", "пятьюста+ми"); the "ё" of three
// and four hundred is left unmarked.
constexpr std::array<CaseForms, 10> kHundreds = {{
    {},
    {"сто+"_cp, "ста+"_cp, "ста+"_cp, "сто+"_cp, "ста+"_cp, "ста+"_cp},
    {"две+сти"_cp, "двухсо+т"_cp, "двумста+м"_cp, "две+сти"_cp, "двумяста+ми"_cp, "двухста+х"_cp},
    {"три+ста"_cp, "тр|хсо+т"_cp, "тр|мста+м"_cp, "три+ста"_cp, "тремяста+ми"_cp, "тр|хста+х"_cp},
    {"четы+реста"_cp, "четыр|хсо+т"_cp, "четыр|мста+м"_cp, "четы+реста"_cp, "четырьмяста+ми"_cp, "четыр|хста+х"_cp},
    {"пятсо+т"_cp, "пятисо+т"_cp, "пятиста+м"_cp, "пятсо+т"_cp, "пятьюста+ми"_cp, "пятиста+х"_cp},
    {"шессо+т"_cp, "шестисо+т"_cp, "шестиста+м"_cp, "шессо+т"_cp, "шестьюста+ми"_cp, "шестиста+х"_cp},
    {"семсо+т"_cp, "семисо+т"_cp, "семиста+м"_cp, "семсо+т"_cp, "семьюста+ми"_cp, "семиста+х"_cp},
    {"восемсо+т"_cp, "восьмисо+т"_cp, "восьмиста+м"_cp, "восемсо+т"_cp, "восемьюста+ми"_cp, "восьмиста+х"_cp},
    {"девятсо+т"_cp, "девятисо+т"_cp, "девятиста+м"_cp, "девятсо+т"_cp, "девятьюста+ми"_cp, "девятиста+х"_cp},
}};

// The scale nouns, singular and plural, by group (row 0, the units, unused).
struct ScaleNoun {
  CaseForms singular, plural;
  Gender gender;
};
constexpr std::array<ScaleNoun, 4> kScaleNouns = {{
    {},
    {{"ты+сяча"_cp, "ты+сячи"_cp, "ты+сяче"_cp, "ты+сячу"_cp, "ты+сячей"_cp, "ты+сяче"_cp},
     {"ты+сячи"_cp, "ты+сяч"_cp, "ты+сячам"_cp, "ты+сячи"_cp, "ты+сячами"_cp, "ты+сячах"_cp},
     Gender::feminine},
    {{"миллио+н"_cp, "миллио+на"_cp, "миллио+ну"_cp, "миллио+н"_cp, "миллио+ном"_cp, "миллио+не"_cp},
     {"миллио+ны"_cp, "миллио+нов"_cp, "миллио+нам"_cp, "миллио+ны"_cp, "миллио+нами"_cp, "миллио+нах"_cp},
     Gender::masculine},
    {{"миллиа+рд"_cp, "миллиа+рда"_cp, "миллиа+рду"_cp, "миллиа+рд"_cp, "миллиа+рдом"_cp, "миллиа+рде"_cp},
     {"миллиа+рды"_cp, "миллиа+рдов"_cp, "миллиа+рдам"_cp, "миллиа+рды"_cp, "миллиа+рдами"_cp, "миллиа+рдах"_cp},
     Gender::masculine},
}};

// Ordinals: a stem and the adjective endings of its declension.  A stem
// with its own stress takes unstressed hard endings ("пя+тый", "пя+того");
// one without ("втор", "шест", "седьм", "восьм", "сороков", "нулев") takes
// the stressed ones ("второ+й", "второ+го"); "тре+т" has the soft endings
// with "ь" of "тре+тий", "тре+тьего".
enum class Declension : std::uint8_t { stem_stressed, end_stressed, third };

// Endings by declension, then masculine, feminine, neuter and plural, then
// case.
using Paradigm = std::array<CaseForms, 4>;
constexpr std::array<Paradigm, 3> kOrdinalEndings = {{
    {{
        {"ый"_cp, "ого"_cp, "ому"_cp, "ый"_cp, "ым"_cp, "ом"_cp},
        {"ая"_cp, "ой"_cp, "ой"_cp, "ую"_cp, "ой"_cp, "ой"_cp},
        {"ое"_cp, "ого"_cp, "ому"_cp, "ое"_cp, "ым"_cp, "ом"_cp},
        {"ые"_cp, "ых"_cp, "ым"_cp, "ые"_cp, "ыми"_cp, "ых"_cp},
    }},
    {{
        {"о+й"_cp, "о+го"_cp, "о+му"_cp, "о+й"_cp, "ы+м"_cp, "о+м"_cp},
        {"а+я"_cp, "о+й"_cp, "о+й"_cp, "у+ю"_cp, "о+й"_cp, "о+й"_cp},
        {"о+е"_cp, "о+го"_cp, "о+му"_cp, "о+е"_cp, "ы+м"_cp, "о+м"_cp},
        {"ы+е"_cp, "ы+х"_cp, "ы+м"_cp, "ы+е"_cp, "ы+ми"_cp, "ы+х"_cp},
    }},
    {{
        {"ий"_cp, "ьего"_cp, "ьему"_cp, "ий"_cp, "ьим"_cp, "ьем"_cp},
        {"ья"_cp, "ьей"_cp, "ьей"_cp, "ью"_cp, "ьей"_cp, "ьей"_cp},
        {"ье"_cp, "ьего"_cp, "ьему"_cp, "ье"_cp, "ьим"_cp, "ьем"_cp},
        {"ьи"_cp, "ьих"_cp, "ьим"_cp, "ьи"_cp, "ьими"_cp, "ьих"_cp},
    }},
}};

struct OrdinalStem {
  std::string_view stem;
  Declension declension = Declension::stem_stressed;
};
constexpr Declension kEnd = Declension::end_stressed;

// Zero to nine.
constexpr std::array<OrdinalStem, 10> kOrdinalUnits = {{
    {"нулев"_cp, kEnd},
    {"пе+рв"_cp},
    {"втор"_cp, kEnd},
    {"тре+т"_cp, Declension::third},
    {"четв|+рт"_cp},
    {"пя+т"_cp},
    {"шест"_cp, kEnd},
    {"седьм"_cp, kEnd},
    {"восьм"_cp, kEnd},
    {"девя+т"_cp},
}};
// Ten to nineteen (row d is 10 + d).
constexpr std::array<OrdinalStem, 10> kOrdinalTeens = {{
    {"деся+т"_cp},
    {"оди+ннацат"_cp},
    {"двена+цат"_cp},
    {"трина+цат"_cp},
    {"четы+рнацат"_cp},
    {"пятна+цат"_cp},
    {"шестна+цат"_cp},
    {"семна+дцат"_cp},
    {"восемна+дцат"_cp},
    {"девятна+дцат"_cp},
}};
// The tens (rows 0 and 1 unused).
constexpr std::array<OrdinalStem, 10> kOrdinalTens = {{
    {},
    {},
    {"дваца+т"_cp},
    {"трица+т"_cp},
    {"сороков"_cp, kEnd},
    {"пятидеся+т"_cp},
    {"шестидеся+т"_cp},
    {"семидеся+т"_cp},
    {"восьмидеся+т"_cp},
    {"девяно+ст"_cp},
}};
// The hundreds (row 0 unused).
constexpr std::array<OrdinalStem, 10> kOrdinalHundreds = {{
    {},
    {"со+т"_cp},
    {"двухсо+т"_cp},
    {"тр|хсо+т"_cp},
    {"четыр|хсо+т"_cp},
    {"пятисо+т"_cp},
    {"шестисо+т"_cp},
    {"семисо+т"_cp},
    {"восьмисо+т"_cp},
    {"девятисо+т"_cp},
}};
// The ordinals of the scale nouns, by group (row 0 unused); a count before
// them is their combining form, in the same word ("двухты+сячный").
constexpr std::array<std::string_view, 4> kOrdinalScaleStems = {
    ""_cp, "ты+сячн"_cp, "миллио+нн"_cp, "миллиа+рдн"_cp};

// Combining forms, the genitive in most numbers, unstressed: units (row 0
// unused), ten to nineteen, the tens (rows 0 and 1 unused), the hundreds
// (row 0 unused).  One is "одно" (однокомнатный), and the oblique forms of
// forty, ninety and a hundred give way to "сорока", "девяносто", "сто"
// (сорокале+тний, девяностоле+тний, столе+тие).
constexpr std::array<std::string_view, 10> kCombiningUnits = {
    ""_cp,     "одно"_cp,  "двух"_cp,   "тр|х"_cp,   "четыр|х"_cp,
    "пяти"_cp, "шести"_cp, "семи"_cp,   "восьми"_cp, "девяти"_cp,
};
constexpr std::array<std::string_view, 10> kCombiningTeens = {
    "десяти"_cp,      "одиннацати"_cp,  "двенацати"_cp,   "тринацати"_cp,    "четырнацати"_cp,
    "пятнацати"_cp,   "шестнацати"_cp,  "семнацати"_cp,   "восемнацати"_cp, "девятнацати"_cp,
};
constexpr std::array<std::string_view, 10> kCombiningTens = {
    ""_cp,           ""_cp,           "двацати"_cp,      "трицати"_cp,      "сорока"_cp,
    "пятидесяти"_cp, "шестидесяти"_cp, "семидесяти"_cp, "восьмидесяти"_cp, "девяносто"_cp,
};
constexpr std::array<std::string_view, 10> kCombiningHundreds = {
    ""_cp,         "сто"_cp,      "двухсот"_cp, "тр|хсот"_cp,   "четыр|хсот"_cp,
    "пятисот"_cp,  "шестисот"_cp, "семисот"_cp, "восьмисот"_cp, "девятисот"_cp,
};
constexpr std::string_view kCombiningThousand = "тысяче"_cp;

constexpr int kGroups = 4;

// The value of group r of `value`: 0 the units, 1 the thousands, 2 the
// millions, 3 the billions.
int group_of(std::uint64_t value, int r) {
  for (int i = 0; i < r; ++i) value /= 1000;
  return static_cast<int>(value % 1000);
}

// A count ending in 1 but not in 11 takes the singular ("два+цать одна+
// ты+сяча"); one ending in 2 to 4 but not in 12 to 14 the genitive singular
// in the nominative and accusative ("две+ ты+сячи"); any other the genitive
// plural there ("пя+ть ты+сяч").
bool counts_one(int count) { return count % 10 == 1 && count % 100 != 11; }
bool counts_few(int count) { return count % 10 >= 2 && count % 10 <= 4 && !(count % 100 >= 12 && count % 100 <= 14); }

class Speller {
 public:
  explicit Speller(std::string& out) : out_(out) {}

  void word(std::string_view w) {
    if (!first_) out_ += ' ';
    out_ += w;
    first_ = false;
  }

  void ordinal(const OrdinalStem& s, NumberForm form) {
    word(s.stem);
    out_ += ordinal_ending(s.declension, form);
  }

  // The cardinal words of a group's value v (1 to 999), every word in case
  // `c`; a last word 1 or 2 agrees with `gender`, and 1 with `plural`.
  void cardinal_group(int v, Case c, Gender gender, bool plural) {
    const int h = v / 100, t = v / 10 % 10, u = v % 10;
    if (h != 0) word(form_of(kHundreds[h], c));
    if (t == 1) return word(form_of(kTeens[u], c));
    if (t != 0) word(form_of(kTens[t], c));
    if (u == 1) {
      word(form_of(plural                         ? kOnePlural
                   : gender == Gender::feminine ? kOneFeminine
                   : gender == Gender::neuter   ? kOneNeuter
                                                : kOneMasculine,
                   c));
    } else if (u == 2) {
      word(form_of(gender == Gender::feminine && !plural ? kTwoFeminine : kTwoMasculine, c));
    } else if (u != 0) {
      word(form_of(kUnits[u], c));
    }
  }

  // A count of thousands, millions or billions and its scale noun.  A
  // count of one leading the number is not said.
  void scale_group(int r, int count, Case c, bool leading) {
    const ScaleNoun& noun = kScaleNouns[r];
    if (!(leading && count == 1)) cardinal_group(count, c, noun.gender, false);
    const bool direct = c == Case::nominative || c == Case::accusative;
    if (counts_one(count)) {
      word(form_of(noun.singular, c));
    } else if (direct) {
      word(counts_few(count) ? form_of(noun.singular, Case::genitive) : form_of(noun.plural, Case::genitive));
    } else {
      word(form_of(noun.plural, c));
    }
  }

  // The ordinal of a group's value v (1 to 999) that ends the number; the
  // words before its last are the nominative cardinal.
  void ordinal_group(int v, NumberForm form) {
    const int h = v / 100, rest = v % 100, t = rest / 10, u = v % 10;
    if (h != 0) {
      if (rest == 0) return ordinal(kOrdinalHundreds[h], form);
      word(form_of(kHundreds[h], Case::nominative));
    }
    if (t == 1) return ordinal(kOrdinalTeens[u], form);
    if (t != 0) {
      if (u == 0) return ordinal(kOrdinalTens[t], form);
      word(form_of(kTens[t], Case::nominative));
    }
    ordinal(kOrdinalUnits[u], form);
  }

  // The one-word ordinal of whole thousands, millions or billions: the
  // count's combining form, then the scale noun's ordinal stem.
  void ordinal_scale(int r, int count, NumberForm form) {
    if (!first_) out_ += ' ';
    first_ = false;
    if (count != 1) append_group_combining_form(count, out_);
    out_ += kOrdinalScaleStems[r];
    out_ += ordinal_ending(Declension::stem_stressed, form);
  }

  static void append_group_combining_form(int v, std::string& out) {
    const int h = v / 100, t = v / 10 % 10, u = v % 10;
    out += kCombiningHundreds[h];
    if (t == 1) {
      out += kCombiningTeens[u];
    } else {
      out += kCombiningTens[t];
      out += kCombiningUnits[u];
    }
  }

 private:
  static std::string_view ordinal_ending(Declension d, NumberForm form) {
    const std::size_t column = form.plural ? 3 : static_cast<std::size_t>(form.gender);
    return form_of(kOrdinalEndings[static_cast<std::size_t>(d)][column], form.grammatical_case);
  }

  std::string& out_;
  bool first_ = true;
};

}  // namespace

bool append_number_words(std::uint64_t value, NumberForm form, std::string& out) {
  if (value > kLargestSpelledNumber) return false;
  Speller speller(out);
  if (value == 0) {
    if (form.ordinal) {
      speller.ordinal(kOrdinalUnits[0], form);
    } else {
      speller.word(form_of(kZero, form.grammatical_case));
    }
    return true;
  }
  // The groups the number starts with, down to the last one that is not
  // zero: in an ordinal, all but that last one are the nominative cardinal.
  int last = 0;
  while (group_of(value, last) == 0) ++last;
  bool leading = true;
  for (int r = kGroups - 1; r >= last; --r) {
    const int count = group_of(value, r);
    if (count == 0) continue;
    if (form.ordinal && r == last) {
      if (r == 0) {
        speller.ordinal_group(count, form);
      } else {
        speller.ordinal_scale(r, count, form);
      }
    } else {
      const Case c = form.ordinal ? Case::nominative : form.grammatical_case;
      if (r == 0) {
        speller.cardinal_group(count, c, form.gender, form.plural);
      } else {
        speller.scale_group(r, count, c, leading);
      }
    }
    leading = false;
  }
  return true;
}

void append_both(NumberForm form, std::string& out) {
  out += form_of(form.gender == Gender::feminine ? kBothFeminine : kBothMasculine, form.grammatical_case);
}

bool append_combining_form(std::uint64_t value, std::string& out) {
  if (value == 0) return false;
  if (value < 1000) {
    Speller::append_group_combining_form(static_cast<int>(value), out);
    return true;
  }
  if (value % 1000 != 0 || value >= 1'000'000) return false;
  const int thousands = static_cast<int>(value / 1000);
  if (thousands != 1) Speller::append_group_combining_form(thousands, out);
  out += kCombiningThousand;
  return true;
}

}  // namespace phonetize::text
