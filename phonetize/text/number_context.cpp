#include "phonetize/text/number_context.h"

#include <array>
#include <initializer_list>

#include "common/cp1251.h"
#include "phonetize/rules/notation.h"
#include "phonetize/text/counted_forms.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;
using Tokens = std::span<const Token>;

constexpr Case kN = Case::nominative, kG = Case::genitive, kD = Case::dative, kA = Case::accusative,
               kI = Case::instrumental, kP = Case::prepositional;
constexpr Gender kMasculine = Gender::masculine, kFeminine = Gender::feminine, kNeuter = Gender::neuter;

// A few cases in the order they are preferred; empty: none said.
class Cases {
 public:
  constexpr Cases() = default;
  constexpr Cases(std::initializer_list<Case> cases) {
    for (const Case c : cases) {
      if (size_ < list_.size()) list_[size_++] = c;
    }
  }
  constexpr bool empty() const { return size_ == 0; }
  constexpr std::size_t size() const { return size_; }
  constexpr Case front() const { return list_[0]; }
  constexpr bool has(Case c) const {
    for (std::size_t i = 0; i < size_; ++i) {
      if (list_[i] == c) return true;
    }
    return false;
  }
  constexpr const Case* begin() const { return list_.data(); }
  constexpr const Case* end() const { return list_.data() + size_; }

 private:
  std::array<Case, 6> list_{};
  std::size_t size_ = 0;
};

// ---- What a number counts or names ----

enum class Named : std::uint8_t {
  kNothing,  // no word after it that says
  kCount,    // a counted noun or unit: the number is a cardinal
  kDate,     // a day before a month name: an ordinal, neuter ("восьмо+го ма+рта")
  kYear,     // an ordinal, masculine ("в 1956 году")
  kCentury,  // an ordinal, masculine ("в 20 веке")
};

// ---- Prepositions ----

// What a preposition asks of a number after it.
enum class Governs : std::uint8_t {
  kGenitive,       // до, от, из, около, после, более ...: "до ты+сячи"
  kDative,         // к: "к двухты+сячному году"
  kPrepositional,  // о, при: "о пяти+ кни+гах"
  kAccusative,     // за, через, про: "за два+ го+да", "через одну+ мину+ту"
  kInstrumental,   // между, над, перед: "между пятью+ и десятью+"
  kWithOrFrom,     // с: the genitive of a start ("с девяти+", "с 1941 года"),
                   // the instrumental of company ("с пятью+ друзья+ми")
  kInOrOn,         // в, на: the prepositional of a year, a century or a place
                   // ("в пяти+ киломе+трах"), the accusative of a count
  kUnder,          // под: the instrumental of a place, the accusative of a count
  kEach,           // по: the dative of one ("по одно+й"), the accusative of more and of the end of a range
};

struct Preposition {
  std::string_view word;
  Governs governs;
};

constexpr auto kPrepositions = std::to_array<Preposition>({
    {"до"_cp, Governs::kGenitive},
    {"от"_cp, Governs::kGenitive},
    {"ото"_cp, Governs::kGenitive},
    {"из"_cp, Governs::kGenitive},
    {"около"_cp, Governs::kGenitive},
    {"после"_cp, Governs::kGenitive},
    {"более"_cp, Governs::kGenitive},
    {"менее"_cp, Governs::kGenitive},
    {"свыше"_cp, Governs::kGenitive},
    {"без"_cp, Governs::kGenitive},
    {"для"_cp, Governs::kGenitive},
    {"кроме"_cp, Governs::kGenitive},
    {"среди"_cp, Governs::kGenitive},
    {"у"_cp, Governs::kGenitive},
    {"возле"_cp, Governs::kGenitive},
    {"против"_cp, Governs::kGenitive},
    {"больше"_cp, Governs::kGenitive},
    {"меньше"_cp, Governs::kGenitive},
    {"порядка"_cp, Governs::kGenitive},
    // Nouns of compound prepositions: "в течение 30 секунд", "в размере 5
    // тысяч", "в возрасте 18 лет".
    {"течение"_cp, Governs::kGenitive},
    {"продолжение"_cp, Governs::kGenitive},
    {"районе"_cp, Governs::kGenitive},
    {"размере"_cp, Governs::kGenitive},
    {"количестве"_cp, Governs::kGenitive},
    {"пределах"_cp, Governs::kGenitive},
    {"возрасте"_cp, Governs::kGenitive},
    // Comparatives: "старше 18 лет", "короче 5 символов".
    {"старше"_cp, Governs::kGenitive},
    {"младше"_cp, Governs::kGenitive},
    {"моложе"_cp, Governs::kGenitive},
    {"короче"_cp, Governs::kGenitive},
    {"длиннее"_cp, Governs::kGenitive},
    {"дольше"_cp, Governs::kGenitive},
    {"дороже"_cp, Governs::kGenitive},
    {"дешевле"_cp, Governs::kGenitive},
    {"лучше"_cp, Governs::kGenitive},
    {"хуже"_cp, Governs::kGenitive},
    {"выше"_cp, Governs::kGenitive},
    {"ниже"_cp, Governs::kGenitive},
    {"к"_cp, Governs::kDative},
    {"ко"_cp, Governs::kDative},
    {"о"_cp, Governs::kPrepositional},
    {"об"_cp, Governs::kPrepositional},
    {"обо"_cp, Governs::kPrepositional},
    {"при"_cp, Governs::kPrepositional},
    {"за"_cp, Governs::kAccusative},
    {"через"_cp, Governs::kAccusative},
    {"про"_cp, Governs::kAccusative},
    {"сквозь"_cp, Governs::kAccusative},
    {"между"_cp, Governs::kInstrumental},
    {"над"_cp, Governs::kInstrumental},
    {"перед"_cp, Governs::kInstrumental},
    {"с"_cp, Governs::kWithOrFrom},
    {"со"_cp, Governs::kWithOrFrom},
    {"в"_cp, Governs::kInOrOn},
    {"во"_cp, Governs::kInOrOn},
    {"на"_cp, Governs::kInOrOn},
    {"под"_cp, Governs::kUnder},
    {"по"_cp, Governs::kEach},
});

// Endings of a plural adjective that may stand between a preposition and
// its number.
constexpr auto kPluralAdjectiveEndings = std::to_array<std::string_view>({
    "ых"_cp, "их"_cp, "ые"_cp, "ие"_cp, "ыми"_cp, "ими"_cp, "ым"_cp, "им"_cp,
});

// The words that close a range a preposition opens: "с 9 до 18", "с 1 по 5
// мая", "от 5 до 10".
constexpr auto kRangeClosers = std::to_array<std::string_view>({"до"_cp, "по"_cp});
constexpr auto kRangeOpeners = std::to_array<std::string_view>({"с"_cp, "со"_cp, "от"_cp});
// The words that join two numbers the words after the second name:
// "между 5 и 10 домами", "5 или 6 мая".
constexpr auto kPairJoiners = std::to_array<std::string_view>({"и"_cp, "или"_cp});
// How many words or symbols may stand between the first number of a pair
// and "и" ("из 90% воды и 10% косметики").
constexpr std::size_t kWordsBetweenPair = 2;

// ---- Months, years, centuries ----

// Month names after a day: the genitive.  After "в марте" or "мая" a year
// is in the genitive too ("в марте 2020": две+ ты+сячи дваца+того).
constexpr auto kMonthsOfDates = std::to_array<std::string_view>({
    "января"_cp, "февраля"_cp, "марта"_cp, "апреля"_cp, "мая"_cp, "июня"_cp,
    "июля"_cp, "августа"_cp, "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp,
});
constexpr auto kMonthsBeforeYears = std::to_array<std::string_view>({
    "январе"_cp, "феврале"_cp, "марте"_cp, "апреле"_cp, "мае"_cp, "июне"_cp,
    "июле"_cp, "августе"_cp, "сентябре"_cp, "октябре"_cp, "ноябре"_cp, "декабре"_cp,
});
constexpr std::uint64_t kLastDay = 31;

// A form of "год" or "век" as written after the number, and what it shows.
struct EraNoun {
  std::string_view written;
  Cases cases;  // the cases it can be, the likelier first
  bool plural;
};
constexpr auto kYearNouns = std::to_array<EraNoun>({
    {"год"_cp, {kN, kA}, false},      {"года"_cp, {kG}, false},       {"году"_cp, {kP, kD}, false},
    {"годом"_cp, {kI}, false},        {"годы"_cp, {kN, kA}, true},    {"годов"_cp, {kG}, true},
    {"годам"_cp, {kD}, true},         {"годами"_cp, {kI}, true},      {"годах"_cp, {kP}, true},
});
constexpr auto kCenturyNouns = std::to_array<EraNoun>({
    {"век"_cp, {kN, kA}, false},      {"века"_cp, {kG}, false},       {"веку"_cp, {kD}, false},
    {"веком"_cp, {kI}, false},        {"веке"_cp, {kP}, false},       {"веков"_cp, {kG}, true},
    {"векам"_cp, {kD}, true},         {"веками"_cp, {kI}, true},      {"веках"_cp, {kP}, true},
});
// A century written in digits has one or two; a year that "в" shows
// without a noun ("в 2020,") four, from these.
constexpr std::size_t kLongestCentury = 2;
constexpr std::size_t kYearDigits = 4;
constexpr std::uint64_t kFirstBareYear = 1100;
constexpr std::uint64_t kLastBareYear = 2099;

// The nouns "г." and "в." stand for, in the order of Case.
using CaseForms = std::array<std::string_view, 6>;
constexpr CaseForms kYear = {"го+д"_cp, "го+да"_cp, "го+ду"_cp, "го+д"_cp, "го+дом"_cp, "году+"_cp};
constexpr CaseForms kYears = {"го+ды"_cp, "годо+в"_cp, "года+м"_cp, "го+ды"_cp, "года+ми"_cp, "года+х"_cp};
constexpr CaseForms kCentury = {"ве+к"_cp, "ве+ка"_cp, "ве+ку"_cp, "ве+к"_cp, "ве+ком"_cp, "ве+ке"_cp};
constexpr CaseForms kCenturies = {"века+"_cp, "веко+в"_cp, "века+м"_cp, "века+"_cp, "века+ми"_cp, "века+х"_cp};

// ---- Units in the cases their counted forms lack ----

// By the unit's nominative singular (as CountedForms::one writes it): the
// dative, instrumental and prepositional singular, the same plural, and
// the accusative singular.
struct UnitCases {
  std::string_view one;
  std::array<std::string_view, 3> singular, plural;
  std::string_view accusative;
};
constexpr auto kUnitCases = std::to_array<UnitCases>({
    {"проце+нт"_cp, {"проце+нту"_cp, "проце+нтом"_cp, "проце+нте"_cp},
     {"проце+нтам"_cp, "проце+нтами"_cp, "проце+нтах"_cp}, "проце+нт"_cp},
    {"ру+бль"_cp, {"рублю+"_cp, "рубл|+м"_cp, "рубле+"_cp}, {"рубля+м"_cp, "рубля+ми"_cp, "рубля+х"_cp}, "ру+бль"_cp},
    {"до+ллар"_cp, {"до+ллару"_cp, "до+лларом"_cp, "до+лларе"_cp},
     {"до+лларам"_cp, "до+лларами"_cp, "до+лларах"_cp}, "до+ллар"_cp},
    {"гра+дус"_cp, {"гра+дусу"_cp, "гра+дусом"_cp, "гра+дусе"_cp},
     {"гра+дусам"_cp, "гра+дусами"_cp, "гра+дусах"_cp}, "гра+дус"_cp},
    {"киломе+тр"_cp, {"киломе+тру"_cp, "киломе+тром"_cp, "киломе+тре"_cp},
     {"киломе+трам"_cp, "киломе+трами"_cp, "киломе+трах"_cp}, "киломе+тр"_cp},
    {"ме+тр"_cp, {"ме+тру"_cp, "ме+тром"_cp, "ме+тре"_cp}, {"ме+трам"_cp, "ме+трами"_cp, "ме+трах"_cp}, "ме+тр"_cp},
    {"сантиме+тр"_cp, {"сантиме+тру"_cp, "сантиме+тром"_cp, "сантиме+тре"_cp},
     {"сантиме+трам"_cp, "сантиме+трами"_cp, "сантиме+трах"_cp}, "сантиме+тр"_cp},
    {"миллиме+тр"_cp, {"миллиме+тру"_cp, "миллиме+тром"_cp, "миллиме+тре"_cp},
     {"миллиме+трам"_cp, "миллиме+трами"_cp, "миллиме+трах"_cp}, "миллиме+тр"_cp},
    {"килогра+мм"_cp, {"килогра+мму"_cp, "килогра+ммом"_cp, "килогра+мме"_cp},
     {"килогра+ммам"_cp, "килогра+ммами"_cp, "килогра+ммах"_cp}, "килогра+мм"_cp},
    {"гра+мм"_cp, {"гра+мму"_cp, "гра+ммом"_cp, "гра+мме"_cp},
     {"гра+ммам"_cp, "гра+ммами"_cp, "гра+ммах"_cp}, "гра+мм"_cp},
    {"то+нна"_cp, {"то+нне"_cp, "то+нной"_cp, "то+нне"_cp}, {"то+ннам"_cp, "то+ннами"_cp, "то+ннах"_cp}, "то+нну"_cp},
    {"ли+тр"_cp, {"ли+тру"_cp, "ли+тром"_cp, "ли+тре"_cp}, {"ли+трам"_cp, "ли+трами"_cp, "ли+трах"_cp}, "ли+тр"_cp},
    {"ча+с"_cp, {"ча+су"_cp, "ча+сом"_cp, "ча+се"_cp}, {"часа+м"_cp, "часа+ми"_cp, "часа+х"_cp}, "ча+с"_cp},
    {"мину+та"_cp, {"мину+те"_cp, "мину+той"_cp, "мину+те"_cp},
     {"мину+там"_cp, "мину+тами"_cp, "мину+тах"_cp}, "мину+ту"_cp},
    {"секу+нда"_cp, {"секу+нде"_cp, "секу+ндой"_cp, "секу+нде"_cp},
     {"секу+ндам"_cp, "секу+ндами"_cp, "секу+ндах"_cp}, "секу+нду"_cp},
    {"ме+сяц"_cp, {"ме+сяцу"_cp, "ме+сяцем"_cp, "ме+сяце"_cp},
     {"ме+сяцам"_cp, "ме+сяцами"_cp, "ме+сяцах"_cp}, "ме+сяц"_cp},
    {"копе+йка"_cp, {"копе+йке"_cp, "копе+йкой"_cp, "копе+йке"_cp},
     {"копе+йкам"_cp, "копе+йками"_cp, "копе+йках"_cp}, "копе+йку"_cp},
    {"шту+ка"_cp, {"шту+ке"_cp, "шту+кой"_cp, "шту+ке"_cp}, {"шту+кам"_cp, "шту+ками"_cp, "шту+ках"_cp}, "шту+ку"_cp},
    {"ты+сяча"_cp, {"ты+сяче"_cp, "ты+сячей"_cp, "ты+сяче"_cp},
     {"ты+сячам"_cp, "ты+сячами"_cp, "ты+сячах"_cp}, "ты+сячу"_cp},
    {"миллио+н"_cp, {"миллио+ну"_cp, "миллио+ном"_cp, "миллио+не"_cp},
     {"миллио+нам"_cp, "миллио+нами"_cp, "миллио+нах"_cp}, "миллио+н"_cp},
    {"миллиа+рд"_cp, {"миллиа+рду"_cp, "миллиа+рдом"_cp, "миллиа+рде"_cp},
     {"миллиа+рдам"_cp, "миллиа+рдами"_cp, "миллиа+рдах"_cp}, "миллиа+рд"_cp},
});

// ---- Counted nouns ----

// Plural endings of a noun after a number that show its case whatever the
// number: "друзья+ми", "киломе+трах", "часа+м".  (After 1 the singular's
// endings are too alike across the cases to tell.)
struct Ending {
  std::string_view ending;
  Case shows;
};
constexpr auto kPluralCaseEndings = std::to_array<Ending>({
    {"ами"_cp, kI}, {"ями"_cp, kI}, {"ьми"_cp, kI},
    {"ах"_cp, kP},  {"ях"_cp, kP},
    {"ам"_cp, kD},  {"ям"_cp, kD},
});
// Endings of the genitive plural: after 2, 3 or 4 they show the genitive
// ("до 2 часов", "3 дней": трёх); after 5 and more they fit the nominative
// too.
constexpr auto kGenitivePluralEndings = std::to_array<std::string_view>({"ов"_cp, "ев"_cp, "ёв"_cp, "ей"_cp});

// Common counted nouns: the nominative singular, the genitive singular and
// the genitive plural (whose bare stem no ending shows: "лет", "мину+т"),
// and the gender "1" and "2" agree with.  A noun not here is known by its
// endings.
struct CountedNoun {
  std::string_view one, few, many;
  Gender gender;
  bool plural_only = false;  // "одни+ су+тки"
};
constexpr auto kCountedNouns = std::to_array<CountedNoun>({
    {"год"_cp, "года"_cp, "лет"_cp, kMasculine},
    {"день"_cp, "дня"_cp, "дней"_cp, kMasculine},
    {"час"_cp, "часа"_cp, "часов"_cp, kMasculine},
    {"раз"_cp, "раза"_cp, "раз"_cp, kMasculine},
    {"человек"_cp, "человека"_cp, "человек"_cp, kMasculine},
    {"рубль"_cp, "рубля"_cp, "рублей"_cp, kMasculine},
    {"путь"_cp, "пути"_cp, "путей"_cp, kMasculine},
    {"гость"_cp, "гостя"_cp, "гостей"_cp, kMasculine},
    {"учитель"_cp, "учителя"_cp, "учителей"_cp, kMasculine},
    {"автомобиль"_cp, "автомобиля"_cp, "автомобилей"_cp, kMasculine},
    {"корабль"_cp, "корабля"_cp, "кораблей"_cp, kMasculine},
    {"уровень"_cp, "уровня"_cp, "уровней"_cp, kMasculine},
    {"житель"_cp, "жителя"_cp, "жителей"_cp, kMasculine},
    {"тесть"_cp, "тестя"_cp, "тестей"_cp, kMasculine},
    {"конь"_cp, "коня"_cp, "коней"_cp, kMasculine},
    {"камень"_cp, "камня"_cp, "камней"_cp, kMasculine},
    {"король"_cp, "короля"_cp, "королей"_cp, kMasculine},
    {"парень"_cp, "парня"_cp, "парней"_cp, kMasculine},
    {"папа"_cp, "папы"_cp, "пап"_cp, kMasculine},
    {"дедушка"_cp, "дедушки"_cp, "дедушек"_cp, kMasculine},
    {"судья"_cp, "судьи"_cp, "судей"_cp, kMasculine},
    {"мужчина"_cp, "мужчины"_cp, "мужчин"_cp, kMasculine},
    {"кофе"_cp, "кофе"_cp, "кофе"_cp, kMasculine},
    {"евро"_cp, "евро"_cp, "евро"_cp, kMasculine},
    {"минута"_cp, "минуты"_cp, "минут"_cp, kFeminine},
    {"секунда"_cp, "секунды"_cp, "секунд"_cp, kFeminine},
    {"неделя"_cp, "недели"_cp, "недель"_cp, kFeminine},
    {"книга"_cp, "книги"_cp, "книг"_cp, kFeminine},
    {"страница"_cp, "страницы"_cp, "страниц"_cp, kFeminine},
    {"штука"_cp, "штуки"_cp, "штук"_cp, kFeminine},
    {"тонна"_cp, "тонны"_cp, "тонн"_cp, kFeminine},
    {"тысяча"_cp, "тысячи"_cp, "тысяч"_cp, kFeminine},
    {"копейка"_cp, "копейки"_cp, "копеек"_cp, kFeminine},
    {"женщина"_cp, "женщины"_cp, "женщин"_cp, kFeminine},
    {"ночь"_cp, "ночи"_cp, "ночей"_cp, kFeminine},
    {"дверь"_cp, "двери"_cp, "дверей"_cp, kFeminine},
    {"площадь"_cp, "площади"_cp, "площадей"_cp, kFeminine},
    {"тетрадь"_cp, "тетради"_cp, "тетрадей"_cp, kFeminine},
    {"лошадь"_cp, "лошади"_cp, "лошадей"_cp, kFeminine},
    {"область"_cp, "области"_cp, "областей"_cp, kFeminine},
    {"часть"_cp, "части"_cp, "частей"_cp, kFeminine},
    {"роль"_cp, "роли"_cp, "ролей"_cp, kFeminine},
    {"цель"_cp, "цели"_cp, "целей"_cp, kFeminine},
    {"сеть"_cp, "сети"_cp, "сетей"_cp, kFeminine},
    {"модель"_cp, "модели"_cp, "моделей"_cp, kFeminine},
    {"степень"_cp, "степени"_cp, "степеней"_cp, kFeminine},
    {"мысль"_cp, "мысли"_cp, "мыслей"_cp, kFeminine},
    {"жизнь"_cp, "жизни"_cp, "жизней"_cp, kFeminine},
    {"медаль"_cp, "медали"_cp, "медалей"_cp, kFeminine},
    {"деталь"_cp, "детали"_cp, "деталей"_cp, kFeminine},
    {"печать"_cp, "печати"_cp, "печатей"_cp, kFeminine},
    {"кровать"_cp, "кровати"_cp, "кроватей"_cp, kFeminine},
    {"связь"_cp, "связи"_cp, "связей"_cp, kFeminine},
    {"запись"_cp, "записи"_cp, "записей"_cp, kFeminine},
    {"тень"_cp, "тени"_cp, "теней"_cp, kFeminine},
    {"цепь"_cp, "цепи"_cp, "цепей"_cp, kFeminine},
    {"соль"_cp, "соли"_cp, "солей"_cp, kFeminine},
    {"боль"_cp, "боли"_cp, "болей"_cp, kFeminine},
    {"мать"_cp, "матери"_cp, "матерей"_cp, kFeminine},
    {"дочь"_cp, "дочери"_cp, "дочерей"_cp, kFeminine},
    {"место"_cp, "места"_cp, "мест"_cp, kNeuter},
    {"окно"_cp, "окна"_cp, "окон"_cp, kNeuter},
    {"слово"_cp, "слова"_cp, "слов"_cp, kNeuter},
    {"дело"_cp, "дела"_cp, "дел"_cp, kNeuter},
    {"очко"_cp, "очка"_cp, "очков"_cp, kNeuter},
    {"класс"_cp, "класса"_cp, "классов"_cp, kMasculine},
    {"этаж"_cp, "этажа"_cp, "этажей"_cp, kMasculine},
    {"курс"_cp, "курса"_cp, "курсов"_cp, kMasculine},
    {"ряд"_cp, "ряда"_cp, "рядов"_cp, kMasculine},
    {"глава"_cp, "главы"_cp, "глав"_cp, kFeminine},
    {"строка"_cp, "строки"_cp, "строк"_cp, kFeminine},
    {"сутки"_cp, "суток"_cp, "суток"_cp, kMasculine, true},
});

// Words after a number that count nothing ("2 или 3", "1 из 5", "на 5
// больше").
constexpr auto kNotCounted = std::to_array<std::string_view>({
    "и"_cp,      "или"_cp,    "либо"_cp,  "а"_cp,      "но"_cp,     "из"_cp,     "что"_cp,    "чем"_cp,
    "как"_cp,    "уже"_cp,    "ещё"_cp,   "еще"_cp,    "тоже"_cp,   "также"_cp,  "даже"_cp,   "лишь"_cp,
    "почти"_cp,  "где"_cp,    "когда"_cp, "если"_cp,   "при"_cp,    "для"_cp,    "это"_cp,    "то"_cp,
    "же"_cp,     "ли"_cp,     "не"_cp,    "ни"_cp,     "бы"_cp,     "больше"_cp, "меньше"_cp, "выше"_cp,
    "ниже"_cp,   "позже"_cp,  "раньше"_cp, "дороже"_cp, "дешевле"_cp, "дальше"_cp, "ближе"_cp, "лучше"_cp,
    "хуже"_cp,   "чаще"_cp,   "реже"_cp,  "более"_cp,  "менее"_cp,  "вместе"_cp, "везде"_cp,  "назад"_cp,
});
// The ending of a noun in the prepositional singular: after a number, "в"
// or "на" and it make the number an ordinal ("на 3 этаже": тре+тьем, "в 1
// классе": пе+рвом; a count would be written "в одном классе").
constexpr std::string_view kPrepositionalSingularEnding = "е"_cp;

// A "-ь" noun not in the table: feminine after a hissing consonant ("ночь",
// "вещь") and in "-сть", "-знь", "-вь" ("новость", "часть", "болезнь",
// "любовь"); masculine otherwise ("рубль", "день", "учитель").
constexpr std::string_view kHissing = "жчшщ"_cp;
constexpr auto kFeminineSoftEndings = std::to_array<std::string_view>({"сть"_cp, "знь"_cp, "вь"_cp});

// ---- Looking at words ----

// Words are compared letter by letter in lower case, passing over the
// stress marks a writer may have put in ("го+ду").

// The letters of `written` from the end, stress marks passed over.
class LettersFromEnd {
 public:
  explicit LettersFromEnd(std::string_view written) : written_(written), at_(written.size()) {}
  // The next letter in lower case, or '\0' before the first.
  char next() {
    while (at_ > 0 && is_stress_mark(written_[at_ - 1])) --at_;
    return at_ == 0 ? '\0' : to_lower_case(written_[--at_]);
  }

 private:
  std::string_view written_;
  std::size_t at_;
};

bool same_word(std::string_view written, std::string_view lower) {
  std::size_t j = 0;
  for (const char c : written) {
    if (is_stress_mark(c)) continue;
    if (j >= lower.size() || to_lower_case(c) != lower[j]) return false;
    ++j;
  }
  return j == lower.size();
}

// Whether `written` ends in `lower` after at least one letter of its own.
bool ends_with(std::string_view written, std::string_view lower) {
  LettersFromEnd letters(written);
  for (std::size_t j = lower.size(); j > 0; --j) {
    if (letters.next() != lower[j - 1]) return false;
  }
  return letters.next() != '\0';
}

// Whether `written` is `stem` and at most `extra` letters more.
bool has_stem(std::string_view written, std::string_view stem, std::size_t extra) {
  std::size_t j = 0;
  for (const char c : written) {
    if (is_stress_mark(c)) continue;
    if (j < stem.size() && to_lower_case(c) != stem[j]) return false;
    if (++j > stem.size() + extra) return false;
  }
  return j >= stem.size();
}

bool is_word(Tokens t, std::size_t i) { return i < t.size() && t[i].kind == TokenKind::kWord; }

template <std::size_t N>
bool is_one_of(std::string_view written, const std::array<std::string_view, N>& lowers) {
  for (const std::string_view lower : lowers) {
    if (same_word(written, lower)) return true;
  }
  return false;
}

const Preposition* preposition_at(Tokens t, std::size_t i) {
  if (!is_word(t, i)) return nullptr;
  for (const Preposition& p : kPrepositions) {
    if (same_word(t[i].text, p.word)) return &p;
  }
  return nullptr;
}

// The preposition before a number, its sign ("до -5": до ми+нус пяти+)
// or a plural adjective that stands before it ("от лишних 80 килограммов",
// "за последние 5 лет").
const Preposition* preposition_before(Tokens t, std::size_t first) {
  if (first >= 2 && !t[first].space_before && (t[first - 1].text == "-" || t[first - 1].text == "+")) --first;
  if (first == 0 || !is_word(t, first - 1) || !t[first].space_before) return nullptr;
  if (const Preposition* p = preposition_at(t, first - 1)) return p;
  if (first < 2) return nullptr;
  for (const std::string_view ending : kPluralAdjectiveEndings) {
    if (ends_with(t[first - 1].text, ending)) return preposition_at(t, first - 2);
  }
  return nullptr;
}

template <std::size_t N>
const EraNoun* era_noun_at(Tokens t, std::size_t i, const std::array<EraNoun, N>& nouns) {
  if (!is_word(t, i)) return nullptr;
  for (const EraNoun& noun : nouns) {
    if (same_word(t[i].text, noun.written)) return &noun;
  }
  return nullptr;
}

// The counted noun of the table whose stem (its nominative without a last
// vowel or "ь") `written` starts with, followed by at most two letters.
const CountedNoun* counted_noun_by_stem(std::string_view written) {
  for (const CountedNoun& noun : kCountedNouns) {
    std::string_view stem = noun.one;
    if (!stem.empty() && "аяоеьи"_cp.find(stem.back()) != std::string_view::npos) stem.remove_suffix(1);
    if (has_stem(written, stem, 2)) return &noun;
  }
  return nullptr;
}

const CountedNoun* counted_noun(std::string_view written) {
  for (const CountedNoun& noun : kCountedNouns) {
    if (same_word(written, noun.one) || same_word(written, noun.few) || same_word(written, noun.many)) return &noun;
  }
  return nullptr;
}

// ---- What the number is ----

Count count_of(std::uint64_t value) {
  if (value % 100 >= 11 && value % 100 <= 14) return Count::kMany;
  if (value % 10 == 1) return Count::kOne;
  if (value % 10 >= 2 && value % 10 <= 4) return Count::kFew;
  return Count::kMany;
}

// What the words after a number make of it.  A form of "год" or "век"
// that counts ("21 год", "2 века", "5 веков") leaves the number a cardinal.
struct WhatFollows {
  Named named = Named::kNothing;
  Cases cases;           // the cases the word after the number can be in; empty: any
  bool plural = false;   // a year or century noun in the plural
  const Token* noun = nullptr;  // the counted noun as written
};

// A number alone before "годам", "годами", "годах" counts years ("к 18
// годам", "в 20 годах"); two joined name them ("в 1941–1945 годах").
constexpr auto kCountedYearsOnly = std::to_array<std::string_view>({"годам"_cp, "годами"_cp, "годах"_cp});

bool counts_years(const NumberInText& n, const EraNoun& noun, bool one_of_two) {
  if (!n.whole) return false;
  if (!n.joined && !one_of_two && is_one_of(noun.written, kCountedYearsOnly)) return true;
  if (n.digits >= kYearDigits) return false;
  const Count count = count_of(n.value);
  return (noun.written == "год"_cp && count == Count::kOne) || (noun.written == "года"_cp && count == Count::kFew);
}

bool counts_centuries(const NumberInText& n, const EraNoun& noun) {
  const Count count = count_of(n.value);
  return (noun.written == "века"_cp && count == Count::kFew) || (noun.written == "веков"_cp && count == Count::kMany);
}

// The cases a counted noun shows after a number (empty: it does not say).
Cases cases_of_counted(const NumberInText& n, std::string_view written) {
  const Count count = n.whole ? count_of(n.value) : Count::kFew;
  if (count == Count::kOne) return {};
  for (const Ending& e : kPluralCaseEndings) {
    if (ends_with(written, e.ending)) return {e.shows};
  }
  bool genitive_plural = false;
  for (const std::string_view e : kGenitivePluralEndings) genitive_plural = genitive_plural || ends_with(written, e);
  if (const CountedNoun* noun = counted_noun(written); noun != nullptr) {
    genitive_plural = same_word(written, noun->many) && !same_word(written, noun->few);
  }
  if (genitive_plural) return count == Count::kFew && n.whole ? Cases{kG} : Cases{kN, kA, kG};
  return {};
}

WhatFollows what_follows(Tokens t, const NumberInText& n, bool one_of_two) {
  const bool roman = n.roman;
  WhatFollows r;
  switch (n.taken) {
    case TakenAfter::kUnit:
      r.named = Named::kCount;
      if (!n.taken_declines) r.cases = {kN, kA, kG};  // the counted forms of a unit are those three
      return r;
    case TakenAfter::kYears:
      r.named = Named::kYear;
      r.plural = n.taken_plural;
      return r;
    case TakenAfter::kCenturies:
      r.named = Named::kCentury;
      r.plural = n.taken_plural;
      return r;
    case TakenAfter::kNothing:
      break;
  }
  const std::size_t at = n.follower;
  if (const EraNoun* noun = era_noun_at(t, at, kCenturyNouns);
      noun != nullptr && (roman || (n.whole && n.digits <= kLongestCentury && !counts_centuries(n, *noun)))) {
    return {Named::kCentury, noun->cases, noun->plural, nullptr};
  }
  if (roman) return r;
  if (const EraNoun* noun = era_noun_at(t, at, kYearNouns);
      noun != nullptr && n.whole && !counts_years(n, *noun, one_of_two)) {
    return {Named::kYear, noun->cases, noun->plural, nullptr};
  }
  if (!is_word(t, at) || !t[at].space_before || is_one_of(t[at].text, kNotCounted)) return r;
  if (n.whole && n.value >= 1 && n.value <= kLastDay && is_one_of(t[at].text, kMonthsOfDates)) {
    r.named = Named::kDate;
    return r;
  }
  r.named = Named::kCount;
  r.noun = &t[at];
  r.cases = cases_of_counted(n, t[at].text);
  return r;
}

// ---- The gender "1" and "2" agree with ----

Gender gender_by_ending(std::string_view w, Count count, Case c) {
  LettersFromEnd from_end(w);
  const char last = from_end.next();
  const char before_last = from_end.next();
  const auto last_is = [&](std::string_view letters) {
    return last != '\0' && letters.find(last) != std::string_view::npos;
  };
  if (count == Count::kFew) return last_is("ыи"_cp) ? kFeminine : kMasculine;
  switch (c) {
    case Case::genitive:
    case Case::prepositional:
      return last_is("ыи"_cp) ? kFeminine : kMasculine;
    case Case::dative:
      return last_is("еи"_cp) ? kFeminine : kMasculine;
    case Case::instrumental:
      return ends_with(w, "ой"_cp) || ends_with(w, "ей"_cp) || ends_with(w, "ью"_cp) ? kFeminine : kMasculine;
    case Case::accusative:
      // "за 1 неделю"; "на 1 студента" is an animate masculine.
      if (last_is("ую"_cp)) return kFeminine;
      if (last_is("ая"_cp)) return kMasculine;
      break;
    case Case::nominative:
      break;
  }
  if (last_is("ая"_cp)) return kFeminine;
  if (last_is("оеё"_cp)) return kNeuter;
  if (!last_is("ь"_cp) || before_last == '\0') return kMasculine;
  if (kHissing.find(before_last) != std::string_view::npos) return kFeminine;
  for (const std::string_view e : kFeminineSoftEndings) {
    if (ends_with(w, e)) return kFeminine;
  }
  return kMasculine;
}

// The gender, and a plural-only noun, of the noun counted after `n` in case `c`.
void agree(const WhatFollows& r, const NumberInText& n, Case c, NumberForm& form) {
  if (n.taken == TakenAfter::kUnit) {
    form.gender = n.taken_feminine ? kFeminine : kMasculine;
    return;
  }
  if (r.noun == nullptr || !n.whole) return;
  const Count count = count_of(n.value);
  if (count == Count::kMany) return;
  if (const CountedNoun* noun = counted_noun(r.noun->text); noun != nullptr) {
    form.gender = noun->gender;
    form.plural = noun->plural_only && count == Count::kOne;
    return;
  }
  form.gender = gender_by_ending(r.noun->text, count, c);
}

// ---- The case ----

// The cases a preposition gives a number that names `named`, the likelier
// first.
Cases cases_of(const Preposition& p, Named named, bool opens_range, std::uint64_t value) {
  const bool time = named == Named::kDate || named == Named::kYear || named == Named::kCentury;
  switch (p.governs) {
    case Governs::kGenitive:
      return {kG};
    case Governs::kDative:
      return {kD};
    case Governs::kPrepositional:
      return {kP};
    case Governs::kAccusative:
      return {kA};
    case Governs::kInstrumental:
      return {kI};
    case Governs::kWithOrFrom:
      if (opens_range || time) return {kG};
      if (named == Named::kCount) return {kG, kI};
      return {};  // "с 12": a page, a time, a count?
    case Governs::kInOrOn:
      if (named == Named::kDate) return {kA};
      if (time) return {kP, kA};
      return {kA, kP};
    case Governs::kUnder:
      return {kA, kI};
    case Governs::kEach:
      if (named == Named::kCount && count_of(value) == Count::kOne) return {kD, kA};
      return {kA, kD};
  }
  return {};
}

// The case a preposition's cases and a noun's cases agree on; the noun's
// when they do not and it shows one alone; the nominative where neither
// says.  Nothing where they disagree.
std::optional<Case> agreed_case(Cases asked, Cases shown) {
  if (shown.empty()) return asked.empty() ? kN : asked.front();
  for (const Case c : asked) {
    if (shown.has(c)) return c;
  }
  if (shown.size() == 1 || asked.empty()) return shown.front();
  return std::nullopt;
}

// Prepositions before a year written without its noun: "в 2020,", "до
// 1453", "после 1917".  Only "в" takes a round hundred as a year: "до 2000"
// and "после 1500" are as often amounts.
constexpr auto kPrepositionsOfBareYears = std::to_array<std::string_view>({
    "до"_cp, "после"_cp, "с"_cp, "со"_cp, "от"_cp, "к"_cp, "около"_cp,
});

bool names_bare_year(const Preposition& p, std::uint64_t value) {
  if (p.governs == Governs::kInOrOn) return true;
  return value % 100 != 0 && is_one_of(p.word, kPrepositionsOfBareYears);
}

bool is_bare_year(const NumberInText& n) {
  return n.whole && !n.roman && n.digits == kYearDigits && n.value >= kFirstBareYear && n.value <= kLastBareYear;
}

// "с 1941 по 1945": a number of four digits before "по" or "до" (a number
// token, then the word) before this one.
bool follows_bare_year(Tokens t, std::size_t first) {
  return first >= 2 && is_word(t, first - 1) && is_one_of(t[first - 1].text, kRangeClosers) &&
         t[first - 2].kind == TokenKind::kNumber && t[first - 2].text.size() == kYearDigits;
}

// "с 36 до 45": "до" or "по" at `at` after a number that "с" or "от" stands before.
bool opens_range(Tokens t, std::size_t number_first, std::size_t at) {
  return is_word(t, at) && is_one_of(t[at].text, kRangeClosers) && number_first > 0 &&
         is_word(t, number_first - 1) && is_one_of(t[number_first - 1].text, kRangeOpeners);
}

// The second of two numbers joined by "и" or "или" ("между 5 и 10"): the
// token of the first, which stands right before the joiner.
std::optional<std::size_t> first_of_pair(Tokens t, std::size_t first) {
  if (first < 2 || !is_word(t, first - 1) || !is_one_of(t[first - 1].text, kPairJoiners)) return std::nullopt;
  // The first may have its noun or unit after it: "из 90% воды и 10%".
  for (std::size_t back = 2; back <= kWordsBetweenPair + 2 && back <= first; ++back) {
    const Token& token = t[first - back];
    if (token.kind == TokenKind::kNumber) return first - back;
    if (token.kind == TokenKind::kPunctuation) break;
  }
  return std::nullopt;
}

bool after_month(Tokens t, std::size_t first) {
  return first > 0 && is_word(t, first - 1) &&
         (is_one_of(t[first - 1].text, kMonthsOfDates) || is_one_of(t[first - 1].text, kMonthsBeforeYears));
}

// A number that ranks, not counts, the noun after it: a noun in the
// nominative singular after a number not ending in 1 ("4 класс"), in the
// prepositional singular after "в", "на", "о", "при" ("на 3 этаже", "в 1
// классе") or in the genitive singular after a number that would count it
// in the genitive plural ("ученики 5 класса": пя+того).
std::optional<ContextForm> rank_before(const WhatFollows& r, const NumberInText& n, const Preposition* p) {
  if (r.named != Named::kCount || r.noun == nullptr || !n.whole || n.joined) return std::nullopt;
  const Count count = count_of(n.value);
  const std::string_view w = r.noun->text;
  ContextForm out;
  out.form.ordinal = true;
  const CountedNoun* noun = counted_noun(w);
  if (noun != nullptr && count == Count::kMany && same_word(w, noun->few) && !same_word(w, noun->many)) {
    out.form.grammatical_case = kG;
  } else if (noun != nullptr && count != Count::kOne && same_word(w, noun->one) && !same_word(w, noun->few) &&
             !same_word(w, noun->many)) {
    // "4 класс", "в 5 класс": a count would say "класса", "классов".
    const bool accusative = p != nullptr && (p->governs == Governs::kInOrOn || p->governs == Governs::kAccusative ||
                                             p->governs == Governs::kEach || p->governs == Governs::kUnder);
    out.form.grammatical_case = accusative ? kA : kN;
  } else if (noun == nullptr && p != nullptr &&
             (p->governs == Governs::kInOrOn || p->governs == Governs::kPrepositional) &&
             ends_with(w, kPrepositionalSingularEnding) && r.cases.empty()) {
    out.form.grammatical_case = kP;
    noun = counted_noun_by_stem(w);
  } else {
    return std::nullopt;
  }
  if (noun != nullptr) out.form.gender = noun->gender;
  if (noun != nullptr && noun->plural_only) return std::nullopt;
  out.noun_case = out.form.grammatical_case;
  return out;
}

// A date with its year that is the whole line ("3 июля 1999 г."): a
// heading, said in the nominative (тре+тье ию+ля).  In a sentence, and
// without its year, a date says when: the genitive.
bool stands_alone(Tokens t, const NumberInText& date) {
  if (date.first != 0) return false;
  std::size_t i = date.follower + 1;  // after the month
  if (i >= t.size() || t[i].kind != TokenKind::kNumber) return false;
  ++i;
  if (era_noun_at(t, i, kYearNouns) != nullptr || (is_word(t, i) && same_word(t[i].text, "г"_cp))) ++i;
  for (; i < t.size(); ++i) {
    if (t[i].kind != TokenKind::kPunctuation) return false;
  }
  return true;
}

}  // namespace

bool joins_second(std::span<const Token> tokens, std::size_t number_first, std::size_t at) {
  if (at + 1 >= tokens.size() || tokens[at + 1].kind != TokenKind::kNumber) return false;
  if (tokens[at].kind == TokenKind::kPunctuation && tokens[at].text == ",") {
    // A list that ends in a pair: "от 92, 94 и 95 годов".
    const std::size_t joiner = at + 2;
    return is_word(tokens, joiner) && is_one_of(tokens[joiner].text, kPairJoiners) && joiner + 1 < tokens.size() &&
           tokens[joiner + 1].kind == TokenKind::kNumber;
  }
  if (!is_word(tokens, at)) return false;
  return opens_range(tokens, number_first, at) || is_one_of(tokens[at].text, kPairJoiners);
}

std::optional<ContextForm> form_in_context(std::span<const Token> tokens, const NumberInText& number,
                                           const NumberInText* second) {
  const NumberInText* range_end =
      second != nullptr && opens_range(tokens, number.first, number.follower) ? second : nullptr;
  const std::optional<std::size_t> pair_first = first_of_pair(tokens, number.first);
  const bool one_of_two = second != nullptr || pair_first.has_value() || number.joined;
  WhatFollows r = what_follows(tokens, second != nullptr ? *second : number, one_of_two);
  // "с 2 по 4 класс": the second ranks its noun, and so does the first.
  const std::optional<ContextForm> second_ranks =
      second != nullptr ? rank_before(r, *second, preposition_before(tokens, second->first)) : std::nullopt;
  if (second != nullptr) {
    r.noun = nullptr;
    // The first end of "с 36 до 45 лет" takes the genitive of "с",
    // whatever the noun after the second shows.
    if (range_end != nullptr) r.cases = {};
  }
  // The second of a pair takes the preposition of the first ("между 5 и
  // 10": десятью+) and is one year of two ("в 1941 и 1945 годах").
  const Preposition* p = preposition_before(tokens, pair_first.value_or(number.first));
  // Years with their noun left out: "в 2020,", "с 1941 по 1945", "8 марта 2020".
  if (r.named == Named::kNothing && is_bare_year(number)) {
    const bool range_of_years =
        range_end != nullptr ? is_bare_year(*range_end) : follows_bare_year(tokens, number.first);
    if ((p != nullptr && names_bare_year(*p, number.value)) || range_of_years) r.named = Named::kYear;
  }
  Cases asked = p != nullptr ? cases_of(*p, r.named, range_end != nullptr, number.value) : Cases{};
  if (is_bare_year(number) && after_month(tokens, number.first) &&
      (r.named == Named::kYear || r.named == Named::kNothing || (r.named == Named::kCount && r.cases.empty()))) {
    r = WhatFollows{Named::kYear, {}, r.plural, nullptr};
    asked = {kG};
  }

  if (number.roman && r.named != Named::kCentury) return std::nullopt;  // "глава IV", "Пётр I"
  if (const std::optional<ContextForm> rank = rank_before(r, number, p); rank && second == nullptr) return rank;
  if (second_ranks) {
    ContextForm out = *second_ranks;
    out.form.grammatical_case = asked.empty() ? kN : asked.front();
    out.noun_case = out.form.grammatical_case;
    return out;
  }
  ContextForm out;
  switch (r.named) {
    case Named::kNothing:
      if (asked.empty()) return std::nullopt;
      break;
    case Named::kCount:
      break;
    case Named::kDate:
      out.form.ordinal = true;
      out.form.gender = kNeuter;
      if (asked.empty()) asked = {stands_alone(tokens, number) ? kN : kG};
      break;
    case Named::kYear:
    case Named::kCentury:
      out.form.ordinal = true;
      break;
  }
  const std::optional<Case> c = agreed_case(asked, r.cases);
  if (!c) return std::nullopt;
  out.form.grammatical_case = *c;
  out.noun_case = *c;
  out.noun_plural = r.plural;
  if (out.form.ordinal) {
    // "в 1990 годах" (the nineties) is a plural; each end of a range is a
    // year of its own ("в 1941–1945 годах": со+рок пе+рвом).
    out.form.plural = r.plural && !one_of_two && number.taken == TakenAfter::kNothing;
    return out;
  }
  if (second != nullptr) {
    if (second->taken == TakenAfter::kUnit && second->taken_feminine) out.form.gender = kFeminine;
  } else {
    agree(r, number, *c, out.form);
  }
  // The counted forms of a unit the table lacks have no accusative
  // singular: "за 1 т" stays as the nominative reads it.
  if (number.taken == TakenAfter::kUnit && !number.taken_declines && *c == kA && out.form.gender == kFeminine &&
      count_of(number.value) == Count::kOne) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string_view> counted_in_case(const CountedForms& forms, Case grammatical_case, bool singular) {
  for (const UnitCases& unit : kUnitCases) {
    if (unit.one != forms.one) continue;
    switch (grammatical_case) {
      case Case::dative:
      case Case::instrumental:
      case Case::prepositional: {
        const std::size_t column = grammatical_case == Case::dative         ? 0
                                   : grammatical_case == Case::instrumental ? 1
                                                                            : 2;
        return singular ? unit.singular[column] : unit.plural[column];
      }
      case Case::accusative:
        if (singular && forms.feminine) return unit.accusative;
        return std::nullopt;
      case Case::nominative:
      case Case::genitive:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string_view era_noun(bool century, bool plural, Case grammatical_case) {
  const CaseForms& forms = century ? (plural ? kCenturies : kCentury) : (plural ? kYears : kYear);
  return forms[static_cast<std::size_t>(grammatical_case)];
}

}  // namespace phonetize::text
