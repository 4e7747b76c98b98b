#include "phonetize/text/homographs.h"

#include <algorithm>
#include <iterator>

#include "common/cp1251.h"
#include "phonetize/text/tokens.h"
#include "phonetize/text/word_classes.h"

namespace phonetize::text {

using namespace cp1251::literals;

namespace {

constexpr std::string_view kPause = ",";

// ---- The words the grammar sees through. ----

// Between "все" and the word it agrees with or is the subject of: the
// possessives ("все его подключи"), the dative pronouns ("всё ему кажется"),
// the negation and the particles ("не все ли равно"), and the adverbs of
// time ("всё уже было", "она всё всегда помнит").
constexpr std::string_view kSeenThroughAfterVse[] = {
    "его"_cp,    "её"_cp,  "ее"_cp,    "их"_cp,  "мне"_cp,   "тебе"_cp, "ему"_cp,   "ей"_cp,
    "нам"_cp,    "вам"_cp, "им"_cp,    "не"_cp,  "ли"_cp,    "же"_cp,   "бы"_cp,    "уж"_cp,
    "уже"_cp,    "всегда"_cp, "опять"_cp, "снова"_cp, "тоже"_cp, "также"_cp, "никогда"_cp, "давно"_cp,
};

// ---- все / всё ----

// Words after which "все" is always "всё": the set phrases ("всё равно",
// "всё ещё", "всё же", "всё время", "всё то, что"), "всё, что" without its
// comma, and the comparatives of "more and more" ("всё больше").
constexpr std::string_view kAfterVsyo[] = {
    "равно"_cp,  "еще"_cp,    "ещё"_cp,   "же"_cp,     "время"_cp, "то"_cp,     "что"_cp,    "подряд"_cp,
    "так"_cp,    "больше"_cp, "меньше"_cp, "лучше"_cp, "хуже"_cp,  "чаще"_cp,   "реже"_cp,   "дальше"_cp,
    "выше"_cp,   "ниже"_cp,   "раньше"_cp, "позже"_cp, "проще"_cp, "легче"_cp,
};

// After a pause, the relative pronouns of people: "все, кто пришёл".
constexpr std::string_view kRelativesOfPeople[] = {"кто"_cp,     "кого"_cp,    "кому"_cp,    "кем"_cp,
                                                   "которые"_cp, "которых"_cp, "которым"_cp, "у"_cp};

// Words in "-а", "-я", "-и", "-ы" after "все" that are no plural noun.
constexpr std::string_view kNotPluralNouns[] = {
    "всегда"_cp, "тогда"_cp, "когда"_cp,  "иногда"_cp, "никогда"_cp, "куда"_cp,  "туда"_cp,
    "сюда"_cp,   "отсюда"_cp, "оттуда"_cp, "она"_cp,   "я"_cp,       "почти"_cp, "впереди"_cp,
    "позади"_cp, "едва"_cp,  "пока"_cp,   "и"_cp,      "а"_cp,       "да"_cp,    "ни"_cp,
};
constexpr std::string_view kPluralNounEndings[] = {"а"_cp, "я"_cp, "и"_cp, "ы"_cp};
// ... but not the reflexive verbs ("всё кажется", "всё боролся") nor the
// instrumental plural ("всё новыми").
constexpr std::string_view kNotPluralNounEndings[] = {"ся"_cp, "ми"_cp};
// The neuter nouns in "-мя" ("всё время", "всё имя").
constexpr std::string_view kNeuterNounsInMya[] = {"мя"_cp};

bool is_plural_noun(std::string_view word) {
  return ends_in_one_of(word, kPluralNounEndings) && !ends_in_one_of(word, kNotPluralNounEndings) &&
         !is_one_of(word, kNotPluralNouns) &&
         !ends_in_one_of(word, kNeuterNounsInMya) && !is_preposition(word);
}

// The question particle and the negation inside a set phrase: "не всё ли
// равно", "всё не так".
constexpr std::string_view kSeenThroughInSetPhrase[] = {"ли"_cp, "не"_cp};

bool vsyo_set_phrase(const HomographContext& c) {
  return is_one_of(c.next_skipping(kSeenThroughInSetPhrase), kAfterVsyo);
}

bool vse_after_plural_pronoun(const HomographContext& c) { return is_plural_pronoun(c.previous()); }

bool vse_before_relative(const HomographContext& c) {
  return c.ends_clause() && is_one_of(c.after_pause(), kRelativesOfPeople);
}

bool vse_before_plural(const HomographContext& c) {
  const std::string_view next = c.next_skipping(kSeenThroughAfterVse);
  return is_plural_verb(next) || is_plural_adjective(next) || is_plural_pronoun(next) || is_plural_noun(next);
}

constexpr HomographRule kVseRules[] = {
    {"vsyo-set-phrase", "всё"_cp, vsyo_set_phrase},
    {"vse-after-plural-pronoun", "все"_cp, vse_after_plural_pronoun},
    {"vse-before-relative", "все"_cp, vse_before_relative},
    {"vse-before-plural", "все"_cp, vse_before_plural},
};

// ---- уже ----

// The words before a comparative: "гораздо у+же", "чем у+же".
constexpr std::string_view kBeforeComparative[] = {"чем"_cp, "гораздо"_cp, "намного"_cp, "значительно"_cp};

bool uzhe_comparative(const HomographContext& c) { return is_one_of(c.previous(), kBeforeComparative); }

constexpr HomographRule kUzheRules[] = {{"uzhe-comparative", "у+же"_cp, uzhe_comparative}};

// ---- стоит ----

// Where something stands: "стоит на земле", "стоит посреди ада".
constexpr std::string_view kPlacePrepositions[] = {
    "на"_cp,     "в"_cp,      "во"_cp,    "у"_cp,      "за"_cp,     "перед"_cp,   "над"_cp,  "под"_cp,
    "посреди"_cp, "позади"_cp, "рядом"_cp, "около"_cp, "возле"_cp,  "среди"_cp,   "между"_cp, "впереди"_cp,
    "поперек"_cp, "поперёк"_cp, "выше"_cp, "ниже"_cp,  "столбом"_cp, "одиноко"_cp, "твердо"_cp,
};
// Before "стоит" in its clause: where it stands.
constexpr std::string_view kWhere[] = {"где"_cp, "рядом"_cp, "позади"_cp, "впереди"_cp};
// A subject after the verb: an adjective in the nominative singular
// ("стоит непростой выбор", "стоит озадаченная женщина").
constexpr std::string_view kNominativeAdjectiveEndings[] = {"ый"_cp, "ий"_cp, "ой"_cp, "ая"_cp, "яя"_cp};

bool stoit_worth_infinitive(const HomographContext& c) {
  const auto rest = c.rest_of_clause();
  return std::any_of(rest.begin(), rest.end(), [](const std::string& word) { return is_infinitive(word); });
}

constexpr std::string_view kNegation[] = {"не"_cp};

bool stoit_stands_place(const HomographContext& c) { return is_one_of(c.next_skipping(kNegation), kPlacePrepositions); }

bool stoit_stands_where(const HomographContext& c) {
  const auto start = c.start_of_clause();
  return std::any_of(start.begin(), start.end(), [](const std::string& word) { return is_one_of(word, kWhere); });
}

bool stoit_stands_subject(const HomographContext& c) { return ends_in_one_of(c.next(), kNominativeAdjectiveEndings); }

constexpr HomographRule kStoitRules[] = {
    {"stoit-worth-infinitive", "сто+ит"_cp, stoit_worth_infinitive},
    {"stoit-stands-place", "стои+т"_cp, stoit_stands_place},
    {"stoit-stands-where", "стои+т"_cp, stoit_stands_where},
    {"stoit-stands-subject", "стои+т"_cp, stoit_stands_subject},
};

// ---- The nouns whose genitive singular and nominative plural differ in
// stress: a governing word before decides. ----

// Prepositions after which a noun is in the accusative of the plural ("в о+кна").
constexpr std::string_view kAccusativePrepositions[] = {"в"_cp, "во"_cp, "на"_cp, "за"_cp, "через"_cp, "сквозь"_cp};

bool governed_genitive(const HomographContext& c) {
  const std::string_view previous = c.previous();
  return is_genitive_preposition(previous) || is_two_to_four(previous) || is_genitive_adjective(previous);
}

bool governed_plural(const HomographContext& c) {
  const std::string_view previous = c.previous();
  return is_plural_adjective(previous) || is_one_of(previous, kAccusativePrepositions) || is_plural_verb(c.next());
}

constexpr HomographRule kOknaRules[] = {
    {"okna-plural", "о+кна"_cp, governed_plural},
};
// "Слова, сказанные …", "Слова любви …": at the start of its clause the
// noun is the subject, in the nominative plural.
bool starts_clause(const HomographContext& c) { return c.start_of_clause().empty(); }

constexpr HomographRule kSlovaRules[] = {
    {"slova-plural", "слова+"_cp, governed_plural},
    {"slova-subject", "слова+"_cp, starts_clause},
};
constexpr HomographRule kBedyRules[] = {
    {"bedy-genitive", "беды+"_cp, governed_genitive},
};

// "предложение руки+ и сердца": the hand asked for in marriage.
bool ruki_hand_and_heart(const HomographContext& c) { return c.next() == "и"_cp && c.word(2) == "сердца"_cp; }

constexpr HomographRule kRukiRules[] = {
    {"ruki-hand-and-heart", "руки+"_cp, ruki_hand_and_heart},
};

// "начал" is the verb, but the genitive plural of "начало" after an
// adjective in the genitive plural ("творческих на+чал").
constexpr std::string_view kGenitivePluralEndings[] = {"ых"_cp, "их"_cp};
bool nachal_genitive_plural(const HomographContext& c) { return ends_in_one_of(c.previous(), kGenitivePluralEndings); }

constexpr HomographRule kNachalRules[] = {{"nachal-genitive-plural", "на+чал"_cp, nachal_genitive_plural}};

constexpr Homograph kHomographs[] = {
    {"все"_cp, kVseRules, {"vsyo-otherwise", "всё"_cp, nullptr}, true},
    {"все-таки"_cp, {}, {"vsyo-taki", "всё-та+ки"_cp, nullptr}, true},
    {"ее"_cp, {}, {"eyo", "её+"_cp, nullptr}, true},
    {"уже"_cp, kUzheRules, {"uzhe-adverb", "уже+"_cp, nullptr}, false},
    {"стоит"_cp, kStoitRules, {"stoit-worth", "сто+ит"_cp, nullptr}, false},
    {"окна"_cp, kOknaRules, {"okna-otherwise", "окна+"_cp, nullptr}, false},
    {"слова"_cp, kSlovaRules, {"slova-otherwise", "сло+ва"_cp, nullptr}, false},
    {"беды"_cp, kBedyRules, {"bedy-otherwise", "бе+ды"_cp, nullptr}, false},
    {"руки"_cp, kRukiRules, {"ruki-otherwise", "ру+ки"_cp, nullptr}, false},
    {"начал"_cp, kNachalRules, {"nachal-verb", "нача+л"_cp, nullptr}, false},
};

// The number words write "|" for "ё".
constexpr char kYoBar = '|';

}  // namespace

std::string_view HomographContext::word(std::ptrdiff_t offset) const {
  const std::ptrdiff_t step = offset < 0 ? -1 : 1;
  std::ptrdiff_t i = static_cast<std::ptrdiff_t>(at_);
  for (std::ptrdiff_t n = 0; n != offset; n += step) {
    i += step;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(words_.size()) || words_[static_cast<std::size_t>(i)] == kPause) {
      return {};
    }
  }
  return words_[static_cast<std::size_t>(i)];
}

std::string_view HomographContext::next_skipping(std::span<const std::string_view> skipped) const {
  std::ptrdiff_t at = 1;
  std::string_view next = word(at);
  while (!next.empty() && is_one_of(next, skipped)) next = word(++at);
  return next;
}

bool HomographContext::ends_clause() const { return at_ + 1 >= words_.size() || words_[at_ + 1] == kPause; }

std::string_view HomographContext::after_pause() const {
  return at_ + 2 < words_.size() && words_[at_ + 1] == kPause ? std::string_view(words_[at_ + 2]) : std::string_view();
}

std::span<const std::string> HomographContext::rest_of_clause() const {
  std::size_t end = at_ + 1;
  while (end < words_.size() && words_[end] != kPause) ++end;
  return words_.subspan(at_ + 1, end - at_ - 1);
}

std::span<const std::string> HomographContext::start_of_clause() const {
  std::size_t begin = at_;
  while (begin > 0 && words_[begin - 1] != kPause) --begin;
  return words_.subspan(begin, at_ - begin);
}

std::span<const Homograph> homographs() { return kHomographs; }

const Homograph* find_homograph(std::string_view letters) {
  const auto* found = std::find_if(std::begin(kHomographs), std::end(kHomographs),
                                   [letters](const Homograph& h) { return h.written == letters; });
  return found == std::end(kHomographs) ? nullptr : found;
}

const HomographRule& choose_reading(const Homograph& homograph, const HomographContext& context) {
  for (const HomographRule& rule : homograph.rules) {
    if (rule.applies(context)) return rule;
  }
  return homograph.otherwise;
}

std::string_view HomographReader::read(std::string_view words, bool write_yo, std::vector<HomographChoice>& choices) {
  choices.clear();
  written_.clear();
  count_ = 0;
  // Most lines hold no homograph: they are given back before any copy.  A
  // word the writer marked never equals a homograph's letters.
  bool any = false;
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = words.find(' ', at);
    if (end == std::string_view::npos) end = words.size();
    if (end > at) {
      written_.push_back(words.substr(at, end - at));
      const Homograph* homograph = find_homograph(written_.back());
      any = any || (homograph != nullptr && (write_yo || !homograph->writes_yo));
    }
    at = end + 1;
  }
  if (!any) return words;
  for (const std::string_view word : written_) {
    if (letters_.size() <= count_) letters_.emplace_back();
    std::string& letters = letters_[count_++];
    letters.clear();
    for (const char c : word) {
      if (c == kYoBar) {
        letters += "ё"_ch;
      } else if (!is_stress_mark(c)) {
        letters += c;
      }
    }
  }
  out_.clear();
  for (std::size_t i = 0; i < written_.size(); ++i) {
    if (i > 0) out_ += ' ';
    const Homograph* homograph = find_homograph(written_[i]);
    if (homograph == nullptr || (homograph->writes_yo && !write_yo)) {
      out_ += written_[i];
      continue;
    }
    const HomographRule& rule = choose_reading(*homograph, HomographContext(this->words(), i));
    choices.push_back({out_.size(), rule.reading.size(), i, homograph, &rule});
    out_ += rule.reading;
  }
  return out_;
}

}  // namespace phonetize::text
