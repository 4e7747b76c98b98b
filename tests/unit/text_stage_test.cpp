// The text stage: running text read into the words the rules read, with the
// pauses between them; the Latin letters, the capitals and the Latin lexicon
// it reads by.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/latin_lexicon.h"
#include "phonetize/text/text_stage.h"
#include "phonetize/text/tokens.h"
#include "tests/support/program_runner.h"

namespace phonetize::text {
namespace {

using encoding::Encoding;
using Status = ReadText::Status;

// The tests are written in UTF-8; the stage reads Windows-1251.
std::string cp1251(std::string_view utf8) {
  std::string out;
  const auto conversion = encoding::append_cp1251_of_utf8(utf8, out);
  EXPECT_EQ(conversion.status, encoding::Conversion::Status::kOk) << utf8;
  return out;
}

struct Case {
  const char* line;
  const char* words;  // empty unless read
  Status status = Status::kRead;
  const char* latin_word = "";
};

void expect_reads(TextReader& reader, const std::vector<Case>& cases) {
  ReadText read;
  for (const Case& c : cases) {
    reader.read(cp1251(c.line), read);
    EXPECT_EQ(encoding::utf8_of_cp1251(read.words), c.words) << c.line;
    EXPECT_EQ(read.status, c.status) << c.line;
    EXPECT_EQ(encoding::utf8_of_cp1251(read.latin_word), c.latin_word) << c.line;
  }
}

std::shared_ptr<const StressLexicon> stress_lexicon(std::string_view utf8_forms) {
  auto load = StressLexicon::parse(cp1251(utf8_forms), Encoding::kCp1251);
  EXPECT_EQ(load.status, StressLexicon::Load::Status::kOk);
  return load.lexicon;
}

TEST(TextStage, PunctuationIsDroppedAndPausesBecomeBreaks) {
  TextReader reader;
  expect_reads(reader, {
      {"Мама мыла раму.", "мама мыла раму"},
      {"мама_мыла\tраму", "мама мыла раму"},
      // Several sentences: the whole line is read.
      {"Аппетит приходит... и уходит.", "аппетит приходит , и уходит"},
      {"Этот оператор уже зарегистрирован. Введите номер оператора…",
       "этот оператор уже зарегистрирован , введите номер оператора"},
      {"Кто там? Я! Ну и ну; вот: так", "кто там , я , ну и ну , вот , так"},
      // Dashes: a leading dialogue dash, em and en dashes, a spaced hyphen.
      {"— Нет, не так.", "нет , не так"},
      {"Жизнь – не те дни, что прошли, а те, что запомнились.",
       "жизнь , не те дни , что прошли , а те , что запомнились"},
      {"Москва - столица", "москва , столица"},
      {"-Нет, -сказал он -", "нет , сказал он"},
      {"Москва—столица -- и только", "москва , столица , и только"},
      // Quotes of every kind make no pause; the ASCII double quote is no mark.
      {"Скажи \"нет\".", "скажи нет"},
      {"«Ёлки-палки», — сказал он.", "ёлки-палки , сказал он"},
      {"„Да“ и ‘нет’ и 'может'", "да и нет и может"},
      {"Он (мой брат) пришёл [вчера] {утром}.", "он , мой брат , пришёл , вчера , утром"},
      // Hyphens inside words stay.
      {"кто-нибудь, по-моему, из-за, северо-запад", "кто-нибудь , по-моему , из-за , северо-запад"},
      {"кто+-то и кое-", "кто+-то и кое"},
      {"при\u00ADмер", "пример"},  // a soft hyphen
      // Never two breaks in a row, none at either end.
      {"«…Да!» — (нет?)…", "да , нет"},
      // No break after a word without a vowel: "с" belongs to what follows.
      {"Он шёл с — как их — друзьями", "он шёл с как их , друзьями"},
      {"в, к: с. дому", "в к с дому"},
      // A single consonant that leans on no word is read by its name.
      {"Витамин С, и буква Д", "витамин э+с , и буква дэ+"},
      {"По оси Х отложено время, пункт д", "по оси ха+ отложено время , пункт дэ+"},
      {"Куда ты в", "куда ты вэ+"},
      {"Он ж, ну б", "он ж , ну б"},
      {"Хм, да", "хм , да"},  // no letter name for an interjection
      // An apostrophe between letters joins them.
      {"Д'Артаньян и О’Коннор", "дартаньян и оконнор"},
      // The writer's marks after a vowel stay; elsewhere they go.
      {"Замо+к и за+мок, ма\\ма", "замо+к и за+мок , ма\\ма"},
      {"к+от и дом+", "кот и дом"},
      // Nothing to read.
      {"!!!", "", Status::kNothingToRead},
      {"—", "", Status::kNothingToRead},
      {"* * *", "", Status::kNothingToRead},
      {"", "", Status::kNothingToRead},
      {" « » / \\ ", "", Status::kNothingToRead},
  });
}

// Lines of Debian's Russian manual pages.
TEST(TextStage, ReadsRealLines) {
  TextReader reader;
  expect_reads(reader, {
      {"Если этот файл (инода) представляет устройство, то инода хранит основной и",
       "если этот файл , инода , представляет устройство , то инода хранит основной и"},
      {"полезные данные ключа превышают порог и хранятся в (вытесняемой на диск)",
       "полезные данные ключа превышают порог и хранятся в вытесняемой на диск"},
      {"Сбрасывает пик размера резидентной памяти (\"отметка высоты прилива\") в процессе",
       "сбрасывает пик размера резидентной памяти , отметка высоты прилива , в процессе"},
      {"заменяемую резервную батарею (типа «таблетки»).", "заменяемую резервную батарею , типа таблетки"},
      {"интерпретатора. Он не является каким-то встроенным средством — это просто",
       "интерпретатора , он не является каким-то встроенным средством , это просто"},
      {"чтобы узнать об условиях авторского права. Мы не несем НИКАКОЙ ОТВЕТСТВЕННОСТИ.",
       "чтобы узнать об условиях авторского права , мы не несем никакой ответственности"},
      {"набору. Процесс ограничен в работе только на ЦП из процессорного набора,",
       "набору , процесс ограничен в работе только на цэ+ пэ+ из процессорного набора"},
      {"\t\t\t\tДВОЙНАЯ ЛИНИЯ ВВЕРХ", "двойная линия вверх"},
      {"памяти), а зелёной — использование стека. По оси Х отражается количество",
       "памяти , а зелёной , использование стека , по оси ха+ отражается количество"},
      {"Чтобы искать в описаниях справочных страниц по NewOS,", "", Status::kLatinWord, "NewOS"},
  });
}

TEST(TextStage, InitialsAreSpelledWithoutPause) {
  TextReader reader;
  expect_reads(reader, {
      {"А. С. Пушкин родился в Москве.", "а+ э+с пушкин родился в москве"},
      {"А.С. Пушкин", "а+ э+с пушкин"},
      {"Пушкин А. С.", "пушкин а+ э+с"},
      {"Н. Новгород", "э+н новгород"},
      {"-- Дж.Свифт и Дж. У. Крач", "дже+й свифт и дже+й у+ крач"},
      {"Дж.-К.Джером, Ж.-К. Руссо, А. и Б. Стругацкие", "дже+й ка+ джером , жэ+ ка+ руссо , а+ и бэ+ стругацкие"},
      // A capital and a full stop before a word in lower case end a sentence.
      {"Это был Я. Потом он ушёл.", "это был я , потом он ушёл"},
      {"Буква А. а потом", "буква а , а потом"},
  });
}

TEST(TextStage, LatinLookAlikesInsideCyrillicWordsAreCyrillic) {
  TextReader reader;
  expect_reads(reader, {
      {"Всe", "все"},  // Latin "e"
      {"Pоссия и ЗAКОН", "россия и закон"},  // Latin "P" and "A"
      {"Мы пошли c ним", "мы пошли с ним"},  // a Latin "c" alone between Cyrillic words
      {"B Москве", "в москве"},
      {"y", "", Status::kLatinWord, "y"},
      {"вызов C-функции", "", Status::kLatinWord, "C-функции"},
      {"Пrивет", "", Status::kLatinWord, "Пrивет"},  // "r" looks like no Cyrillic letter
      {"Установите Linux и Windows сейчас", "", Status::kLatinWord, "Linux"},
      {"Зайди в McDonald's", "", Status::kLatinWord, "McDonald's"},
      {"PEKA", "", Status::kLatinWord, "PEKA"},
  });
}

TEST(TextStage, LatinWordsAreReadByTheLexicons) {
  const auto latin = LatinLexicon::from_text(cp1251("Windows\tви+ндоус\n"
                                                    "e-mail\tи+мэйл\n"
                                                    "McDonald's\tмакдо+налдс\n"
                                                    "IT\tай_ти+\n"),
                                             Encoding::kCp1251);
  ASSERT_EQ(latin->size(), 4u);
  const auto lexicon = stress_lexicon("река+\n");
  TextReader reader(TextSources{lexicon.get(), latin.get()});
  expect_reads(reader, {
      {"Установите Windows, а не WINDOWS.", "установите ви+ндоус , а не ви+ндоус"},
      {"Пишите на e-mail.", "пишите на и+мэйл"},
      {"Зайди в McDonald's", "зайди в макдо+налдс"},
      {"IT-компания", "ай ти+-компания"},
      {"PEKA течёт", "река течёт"},  // look-alikes only, a word of the stress lexicon
      {"Linux", "", Status::kLatinWord, "Linux"},
  });
}

TEST(TextStage, CapitalsAreReadAsWordsOrSpelled) {
  const auto lexicon = stress_lexicon("что\nзако+н\n");
  TextReader with_lexicon(TextSources{lexicon.get(), nullptr});
  expect_reads(with_lexicon, {
      {"Вот ЧТО нужно", "вот что нужно"},  // held by the lexicon
  });
  TextReader reader;
  expect_reads(reader, {
      {"Вот ЧТО нужно", "вот че+ тэ+ о+ нужно"},
      {"Вот ЧТ+О нужно", "вот что нужно"},  // marked by the writer (after a consonant: no mark)
      {"Да здравствует МИ+Р", "да здравствует ми+р"},
      // A line mostly in capitals: words, unless without a vowel.
      {"ВОЙНА И МИР", "война и мир"},
      {"ПРИКАЗ МВД", "приказ э+м вэ+ дэ+"},
      {"Студенты МГУ и МФТИ", "студенты э+м гэ+ у+ и э+м э+ф тэ+ и+"},
      {"ЧТО ДЕЛАТЬ?", "что делать"},
      // Acronyms said as words, with their stress.
      {"Решение ООН и НАТО", "решение оо+н и на+то"},
      {"Сдал ЕГЭ в ВУЗ", "сдал егэ+ в ву+з"},
      // The shape rule: a word, or letter by letter.
      {"Проект РОСНАНО и ЗАКОН", "проект роснано и закон"},
      {"Штраф ГИБДД", "штраф гэ+ и+ бэ+ дэ+ дэ+"},
      {"Студенты МГУ, СССР", "студенты э+м гэ+ у+ , э+с э+с э+с э+р"},
      {"Акции ЛУКОЙЛ", "акции лукойл"},
      {"Раздел ПРЕДОСТЕРЕЖЕНИЯ, ИМЯ и МАЙ", "раздел предостережения , имя и май"},
      {"ОАО и ИНН", "о+ а+ о+ и и+ э+н э+н"},
      // A hyphenated word in capitals is judged whole; one in mixed case part by part.
      {"Сказал ЧТО-ТО агентству ИТАР-ТАСС", "сказал что-то агентству итар-тасс"},
      {"Гимн СССР-овский", "гимн э+с э+с э+с э+р овский"},
      {"Вход в ЦСКА", "вход в цэ+ э+с ка+ а+"},
      {"Ъ и ЪЫ", "твё+рдый зна+к и твё+рдый зна+к ы+"},
      // Only words all in capitals: the rest is lower-cased.
      {"ВКонтакте, Москва", "вконтакте , москва"},
  });
}

TEST(TextStage, OtherCyrillicLettersAreReadAsRussianOnes) {
  TextReader reader;
  expect_reads(reader, {
      {"Київ і Ґрунт", "кийив и грунт"},
  });
}

// The spoken forms have the first look at every token; whatever they leave
// of a number is never handed on as digits.
TEST(TextStage, NoDigitOrMarkReachesTheWords) {
  TextReader reader;
  ReadText read;
  reader.read(cp1251("В 1941 году, 5 % и №7 — 3,14!"), read);
  EXPECT_EQ(read.status, Status::kRead);
  EXPECT_EQ(read.words.find_first_of("0123456789%"), std::string::npos) << read.words;
  EXPECT_TRUE(read.words.starts_with(cp1251("в "))) << read.words;
  EXPECT_TRUE(read.words.find(cp1251("году")) != std::string::npos) << read.words;
}

TEST(LatinLexicon, SkipsAndCountsLinesThatAreNotTwoFields) {
  std::size_t skipped = 0;
  const auto lexicon = LatinLexicon::from_text(cp1251("Windows\tВИ+НДОУС\n"      // 1: kept, in lower case
                                                      "  Linux \t ли+нукс \r\n"  // 2: blanks around the fields
                                                      "nothing\n"                 // 3: one field
                                                      "a\tб\tв\n"                 // 4: three fields
                                                      "two words\tдва\n"          // 5: the Latin side is two words
                                                      "Word\tword\n"              // 6: the Russian side in Latin
                                                      "Xbox\tи+кс бокс\n"         // 7: two Russian words
                                                      "O'Reilly\tо рa+йли\n"      // 8: a Latin "a" in the spelling
                                                      "\tпусто\n"                 // 9: empty Latin side
                                                      "Windows\tо+кна\n"),        // 10: listed again: the first counts
                                               Encoding::kCp1251, &skipped);
  EXPECT_EQ(lexicon->size(), 3u);
  EXPECT_EQ(skipped, 6u);
  EXPECT_EQ(lexicon->skipped_lines(), 6u);
  EXPECT_EQ(lexicon->first_skipped_line(), 3u);
  EXPECT_EQ(lexicon->spelling("Windows"), cp1251("ви+ндоус"));
  EXPECT_EQ(lexicon->spelling("LINUX"), cp1251("ли+нукс"));
  EXPECT_EQ(lexicon->spelling("Xbox"), cp1251("и+кс бокс"));
  EXPECT_EQ(lexicon->spelling("Mac"), std::nullopt);
}

TEST(LatinLexicon, ReadsUtf8WithAccentsAndRefusesWhatItCannotRead) {
  ScratchDir dir;
  write_file(dir / "utf8.txt", "\xEF\xBB\xBFiPhone\tайфо\xCC\x81н\nWi-Fi\tвайфа+й\n");
  auto load = LatinLexicon::load_file((dir / "utf8.txt").string(), Encoding::kUtf8);
  ASSERT_EQ(load.status, LatinLexicon::Load::Status::kOk);
  EXPECT_EQ(load.lexicon->size(), 2u);
  EXPECT_EQ(load.lexicon->skipped_lines(), 0u);
  EXPECT_EQ(load.lexicon->spelling("iphone"), cp1251("айфо+н"));
  EXPECT_EQ(load.lexicon->spelling("Wi-Fi"), cp1251("вайфа+й"));

  write_file(dir / "bad.txt", "iPhone\tайфон\nMac\t\xD0\n");
  load = LatinLexicon::load_file((dir / "bad.txt").string(), Encoding::kUtf8);
  EXPECT_EQ(load.status, LatinLexicon::Load::Status::kBadUtf8);
  EXPECT_EQ(load.line, 2u);

  write_file(dir / "utf16.txt", std::string("\xFF\xFEW\0i\0n\0", 8));
  EXPECT_EQ(LatinLexicon::load_file((dir / "utf16.txt").string(), Encoding::kUtf8).status,
            LatinLexicon::Load::Status::kUtf16);

  load = LatinLexicon::load_file((dir / "missing.txt").string(), Encoding::kCp1251);
  EXPECT_EQ(load.status, LatinLexicon::Load::Status::kCannotOpen);
  EXPECT_NE(load.error, 0);
}

TEST(Tokens, CutsWordsNumbersAndMarks) {
  std::vector<Token> tokens;
  const std::string line = cp1251("«Кто-то» сказал: 3,5-7 кг!");
  tokenize(line, tokens);
  std::vector<std::string> texts;
  for (const Token& token : tokens) texts.push_back(encoding::utf8_of_cp1251(token.text));
  EXPECT_EQ(texts, (std::vector<std::string>{"«", "Кто-то", "»", "сказал", ":", "3", ",", "5", "-", "7", "кг", "!"}));
  EXPECT_TRUE(tokens[0].space_before);
  EXPECT_FALSE(tokens[1].space_before);
  EXPECT_TRUE(tokens[3].space_before);
  EXPECT_EQ(tokens[1].kind, TokenKind::kWord);
  EXPECT_EQ(tokens[5].kind, TokenKind::kNumber);
  EXPECT_EQ(tokens[4].kind, TokenKind::kPunctuation);
}

}  // namespace
}  // namespace phonetize::text
