// lexexport: a dictionary as a Kaldi-style folder, an aligner dictionary or a
// Sphinx dictionary with its phone list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "common/text_sink.h"
#include "lexexport/exporter.h"
#include "lexexport/plain_words.h"
#include "lexexport/pronunciations.h"
#include "tests/support/program_runner.h"

using namespace cp1251::literals;

namespace lexexport {
namespace {

// The UTF-8 form of Windows-1251 text: what every output holds.
std::string utf8(std::string_view cp1251) { return encoding::utf8_of_cp1251(cp1251); }

// What one run over a dictionary gives back, held by value so that a test can look at it after the
// exporter and its sink are gone.
struct Exported {
  std::string lexicon;
  std::vector<std::string> files;  // Exporter::phone_files()
  std::string refusals;            // "line: reason" per refused entry
  Counts counts;
};

// Runs a dictionary text through an Exporter in memory: cuts it at line feeds, hands the lines
// over without them and gathers the results. The line numbers in the refusals are those the
// exporter passes to the callback, not ones counted here, so the tests check its numbering as
// well.
Exported export_text(std::string_view dictionary, const Settings& settings) {
  StringSink lexicon;
  Exported out;
  // The callback writes to `out` through a reference, so `out` is declared before the exporter and
  // outlives it. The reason arrives as a view and is copied into the string at once.
  Exporter exporter(settings, lexicon, [&](std::uint64_t line, std::string_view reason) {
    out.refusals += std::to_string(line) + ": " + std::string(reason) + "\n";
  });
  // With "ab\ncd" the first pass takes bytes 0 to 2 and goes on at 3; the second finds no line
  // feed, takes "cd" up to the size 5 and sets `start` to 6, which ends the loop. So a last line
  // without a line feed is still read, and a final line feed does not add an empty line after it.
  for (std::size_t start = 0; start < dictionary.size();) {
    auto end = dictionary.find('\n', start);
    if (end == std::string_view::npos) end = dictionary.size();
    exporter.add_line(dictionary.substr(start, end - start));
    start = end + 1;
  }
  // Results are read after the last line, because the phone lists name the phones of the entries
  // written and grow with them.
  out.lexicon = lexicon.text();
  out.files = exporter.phone_files();
  out.counts = exporter.counts();
  return out;
}

// Relies on the defaults of Settings: the Kaldi target, Windows-1251 input, the dictionary's own
// phone names, words as they stand and unknown phones refused. The other helpers start from the
// same defaults, so a changed default would show in the expected texts below.
Settings kaldi() { return {}; }
Settings mfa() {
  Settings s;
  s.target = Target::kMfa;
  return s;
}
Settings sphinx() {
  Settings s;
  s.target = Target::kSphinx;
  return s;
}
// This and the helpers after it take the settings by value and return the changed copy, so that
// they can be nested, as in ascii(plain(kaldi())). `blanks` turns "_" into a blank and is set here
// together with plain words, as the program accepts --blank-words only beside --plain-words.
Settings plain(Settings s, bool blanks = false) {
  s.plain_words = true;
  s.blank_words = blanks;
  return s;
}
Settings ascii(Settings s) {
  s.spelling = phone_set::Spelling::kAscii;
  return s;
}
Settings ipa(Settings s) {
  s.spelling = phone_set::Spelling::kIpa;
  return s;
}
// Without this, an entry with a phone outside the notation is refused; with it, the phone goes
// into the lexicon and the phone lists.
Settings keep(Settings s) {
  s.keep_unknown_phones = true;
  return s;
}

// The two lines a Kaldi lexicon starts with, before any entry of the dictionary. Their phones, sil
// and spn, are the ones of the silence list, and they also close the extra questions as the line
// "sil spn".
const std::string kKaldiHead = "!SIL sil\n<UNK> spn\n";
const std::string kKaldiSilence = "sil\nspn\n";
const std::string kKaldiOptional = "sil\n";

// Small dictionaries and the exact files of each target (expected texts in
// Windows-1251 here; the outputs are their UTF-8 form).
TEST(Lexexport, GoldenFilesPerTarget) {
  // One golden case. The dictionary and the expected texts are views, so they must point to text
  // that outlives the vector, such as literals. `files` follows the order of phone_files(): for
  // Kaldi the phones, the silence phones, the optional silence and the questions; for Sphinx the
  // one phone list; for the aligner none.
  struct Case {
    const char* name;
    Settings settings;
    std::string_view dictionary;
    std::string_view lexicon;
    std::vector<std::string_view> files;
    Counts counts;
  };
  // In the first case four entries give three lines: the second "кафе+" repeats word and phones
  // and is dropped, the last one has an unstressed "э" and stays, and the silence line counts as
  // no entry. In the second, "ма+ма" and "ма\\ма" both become "мама" with the same phones, so they
  // count as a repeat although the dictionary lines differ. In the Sphinx case "за+мок" and
  // "замо+к" meet in "замок", and the second pronunciation gets "(2)".
  const std::vector<Case> cases = {
      {"kaldi: a repeated line once, a second pronunciation as a line of its own",
       kaldi(),
       "кафе+ \t\tк а ф э+ \nко_мне\\\\ \tк а м н' э+ \nкафе+ \t\tк а ф э+ \nкафе+ \t\tк а ф э \nsil\t[]\tsil\n"_cp,
       "кафе+ к а ф э+\nко_мне\\ к а м н' э+\nкафе+ к а ф э\n"_cp,
       {"а\nэ э+\nк\nф\nм\nн'\n"_cp, kKaldiSilence, kKaldiOptional, "э+\nа э\nн'\nк ф м\nsil spn\n"_cp},
       {4, 3, 1, 0}},
      {"kaldi: plain words in ASCII; entries that become equal",
       ascii(plain(kaldi())),
       "ма+ма \t\tм а+ м а \nма\\\\ма \t\tм а+ м а \nw25 \t\tд в а+ ц ъ т' п' а+ т' \n"_cp,
       "мама M A1 M A\n25 D V A1 TS AX TJ PJ A1 TJ\n"_cp,
       {"A A1\nAX\nPJ\nTJ\nD\nV\nM\nTS\n", kKaldiSilence, kKaldiOptional, "A1\nA AX\nPJ TJ\nD V M TS\nsil spn\n"},
       {3, 2, 1, 0}},
      {"kaldi: a phone outside the notation kept, on a line of its own",
       keep(kaldi()),
       "да,_нет \tд а+ , н' э+ т \n"_cp,
       "да,_нет д а+ , н' э+ т\n"_cp,
       {"а+\nэ+\nт\nд\nн'\n,\n"_cp, kKaldiSilence, kKaldiOptional, "а+ э+\nн'\nт д\nsil spn\n"_cp},
       {1, 1, 0, 0}},
      {"kaldi: phones that read as nothing left out, an escaped phone read back",
       keep(kaldi()),
       "а \t\\000 , \\000 \\340 \\000 \n"_cp,
       "а , а\n"_cp,
       {"а\n,\n"_cp, kKaldiSilence, kKaldiOptional, "а\nsil spn\n"_cp},
       {1, 1, 0, 0}},
      {"aligner: word, tab, phones; blanks in plain words",
       plain(mfa(), true),
       "в_лесу+ \tв л' и с у+ \nну_и_что+ \tн у 2 и ш т о+ \nsil\t[]\tsil\n"_cp,
       "в лесу\tв л' и с у+\nну и что\tн у 2 и ш т о+\n"_cp,
       {},
       {2, 2, 0, 0}},
      {"aligner: stress marks kept, ASCII phones",
       ascii(mfa()),
       "в_лесу+ \tв л' и с у+ \n"_cp,
       "в_лесу+\tV LJ I S U1\n"_cp,
       {},
       {1, 1, 0, 0}},
      {"sphinx: word(2), a repeated pronunciation once, the phone list with SIL",
       plain(sphinx(), true),
       "за+мок \t\tз а+ м ъ к \nзамо+к \t\tз а м о+ к \nзамо+к \t\tз а м о+ к \nдо_сих_по+р \tд ъ с' и х п о+ р \n"_cp,
       "замок Z A1 M AX K\nзамок(2) Z A M O1 K\nдо_сих_пор D AX SJ I KH P O1 R\n"_cp,
       {"A\nA1\nO1\nI\nAX\nP\nD\nK\nSJ\nZ\nR\nM\nKH\nSIL\n"},
       {4, 3, 1, 0}},
      {"sphinx: a kept phone outside the notation as an escape, silence as SIL",
       keep(sphinx()),
       "да,_нет \tд а+ , н' э+ т sil \n"_cp,
       "да,_нет D A1 X2C NJ E1 T SIL\n"_cp,
       {"A1\nE1\nT\nD\nNJ\nX2C\nSIL\n"},
       {1, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = export_text(c.dictionary, c.settings);
    // The other two targets have no lines of their own in front of the entries.
    const std::string head = c.settings.target == Target::kKaldi ? kKaldiHead : "";
    EXPECT_EQ(out.lexicon, head + utf8(c.lexicon));
    // The loop below indexes both vectors with one counter, so a difference in size has to end the
    // test here.
    ASSERT_EQ(out.files.size(), c.files.size());
    for (std::size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(out.files[i], utf8(c.files[i])) << i;
    // None of the golden cases may lose an entry, so the refusals are compared as text and have to
    // be empty.
    EXPECT_EQ(out.refusals, "");
    EXPECT_EQ(out.counts.entries, c.counts.entries);
    EXPECT_EQ(out.counts.written, c.counts.written);
    EXPECT_EQ(out.counts.repeated, c.counts.repeated);
  }
}

// IPA names in the lexicon and in every phone list (expected texts in UTF-8
// here); a kept phone outside the notation as its escape; Sphinx's files
// keep their ASCII names.
TEST(Lexexport, IpaNamesInEveryFile) {
  // The third entry holds the phone ",", which is outside the notation. Depending on the settings
  // it is kept or refused, so one dictionary serves both outcomes.
  const std::string dictionary("в_лесу+ \tв л' и с у+ \nщи+ \t\tщ' и+ \nда,_нет \tд а+ , н' э+ т \nsil\t[]\tsil\n"_cp);
  const auto kaldi_out = export_text(dictionary, ipa(keep(kaldi())));
  EXPECT_EQ(kaldi_out.lexicon, kKaldiHead + "в_лесу+ v lʲ i s ˈu\nщи+ ɕː ˈi\nда,_нет d ˈa X2C nʲ ˈe t\n");
  ASSERT_EQ(kaldi_out.files.size(), 4u);
  // Stressed and unstressed forms of one vowel share a line, as "i ˈi" does; "a", "u" and "e"
  // occur here under stress alone. The kept comma comes last as X2C, 2C being its byte value in
  // hexadecimal.
  EXPECT_EQ(kaldi_out.files[0], "ˈa\nˈu\nˈe\ni ˈi\nt\nd\nv\ns\nnʲ\nlʲ\nɕː\nX2C\n");
  // The questions group phones by kind: stressed vowels, unstressed vowels, soft consonants, hard
  // consonants, silences. A phone outside the notation belongs to no group, so X2C is missing here
  // although it is in the phone list.
  EXPECT_EQ(kaldi_out.files[3], "ˈa ˈu ˈe ˈi\ni\nnʲ lʲ ɕː\nt d v s\nsil spn\n");
  EXPECT_EQ(kaldi_out.refusals, "");

  // The same dictionary without keep(): the third entry is refused and named by its line in the
  // dictionary, and the silence line leaves no trace in the lexicon.
  const auto mfa_out = export_text(dictionary, ipa(mfa()));
  EXPECT_EQ(mfa_out.lexicon, "в_лесу+\tv lʲ i s ˈu\nщи+\tɕː ˈi\n");
  EXPECT_EQ(mfa_out.refusals, "3: the phone \",\" is outside the notation\n");

  // The program turns --phones=ipa away for Sphinx, as BadUsage shows, so this setting can be
  // tried on the Exporter alone. It must change nothing in the lexicon.
  const auto sphinx_out = export_text(dictionary, ipa(sphinx()));
  EXPECT_EQ(sphinx_out.lexicon, export_text(dictionary, sphinx()).lexicon);
}

// Entries left out, each with the reason given on standard error; where a
// target can hold the entry, it is written.
TEST(Lexexport, RefusesWhatATargetCannotHold) {
  Settings utf8_kaldi;
  utf8_kaldi.encoding = encoding::Encoding::kUtf8;
  // `line` is a dictionary line without its line feed, already in the encoding that `settings`
  // names.
  struct Case {
    Settings settings;
    std::string_view line;
    std::string reason;  // empty: the entry is written
  };
  // The byte 0xA0 is the no-break space of Windows-1251 and counts as white space in a word, just
  // like the escaped blank \040. The string has a name of its own because Case::line is only a
  // view of it.
  const std::string no_break_space = std::string("а"_cp) + "\xA0" + std::string("б а"_cp);
  const std::string kaldi_space = "white space in the word, which the Kaldi lexicon cannot hold";
  // Escapes are octal: \040 is a blank, \011 a tab, \000 a NUL byte that leaves no phone. The
  // aligner's dictionary takes a single blank inside a word, but not a tab, which ends the word
  // there, nor the blank at the front or the two in a row that "_а" and "а__б" would give. A first
  // phone "1" is refused even behind a \000, since that one vanishes; as second phone it passes.
  // In ASCII "a_B" becomes X615F42, the hexadecimal values of its three bytes, and so no longer
  // has the ending that Kaldi reserves.
  const std::vector<Case> cases = {
      {kaldi(), "да,_нет \tд а+ , н' э+ т "_cp, "the phone \",\" is outside the notation"},
      {kaldi(), "сло+во"_cp, "no phones"},
      {kaldi(), "сло+во \\000"_cp, "no phones"},  // a phone that reads as nothing
      {kaldi(), "sil sil", "the word \"sil\" is the dictionary's silence entry"},
      {kaldi(), "sil\t[]\tsil\tsil", "the word \"sil\" is the dictionary's silence entry"},
      {kaldi(), "а\\040б а"_cp, kaldi_space},
      {kaldi(), no_break_space, kaldi_space},
      {sphinx(), "а\\011б а"_cp, "white space in the word, which the Sphinx dictionary cannot hold"},
      {mfa(), "а\\040б а"_cp, ""},
      {mfa(), "а\\011б а"_cp, "white space in the word, which the aligner's dictionary cannot hold"},
      {plain(mfa(), true), "а__б а"_cp, "white space in the word, which the aligner's dictionary cannot hold"},
      {plain(mfa(), true), "_а а"_cp, "white space in the word, which the aligner's dictionary cannot hold"},
      {kaldi(), "<s> а"_cp, "a word that the Kaldi lexicon reserves"},
      {kaldi(), "<eps> а"_cp, "a word that the Kaldi lexicon reserves"},
      {kaldi(), "#1 а"_cp, "a word that the Kaldi lexicon reserves"},
      {sphinx(), "#1 а"_cp, ""},
      {sphinx(), "</s> а"_cp, "a word that the Sphinx dictionary reserves"},
      {sphinx(), "<sil> а"_cp, "a word that the Sphinx dictionary reserves"},
      {sphinx(), "а(2) а"_cp, "a word ending in \"(...)\", which the Sphinx dictionary reads as a further pronunciation"},
      {kaldi(), "а(2) а"_cp, ""},
      {keep(kaldi()), "а а a_B"_cp, "a phone that the Kaldi lexicon reserves: \"a_B\""},
      {keep(kaldi()), "а а #"_cp, "a phone that the Kaldi lexicon reserves: \"#\""},
      {keep(kaldi()), "а а \\040"_cp, "white space in a phone, which the Kaldi lexicon cannot hold: \"\\040\""},
      {ascii(keep(kaldi())), "а а a_B"_cp, ""},  // written as X615F42
      {keep(mfa()), "а 1 а"_cp, "the first phone would be read as a probability by the aligner's dictionary"},
      {keep(mfa()), "а \\000 1 а"_cp, "the first phone would be read as a probability by the aligner's dictionary"},
      {keep(mfa()), "а а 1"_cp, ""},
      {plain(kaldi()), "\\\\+ а"_cp, "the word is empty"},
      {utf8_kaldi, "\xFF \xD0\xB0", "not UTF-8 (byte 1 of the line)"},
      {utf8_kaldi, "\xD0\xB0 \xC4\x80", "the character U+0100 has no Windows-1251 form"},
      {utf8_kaldi, "\xD0\xB0 \xD0\xB0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string first("ма+ма \t\tм а+ м а \n"_cp);
    const bool utf8_input = c.settings.encoding == encoding::Encoding::kUtf8;
    // Only the first entry needs recoding here; the lines of the UTF-8 cases are written as UTF-8
    // bytes above.
    const auto out = export_text((utf8_input ? utf8(first) : first) + std::string(c.line) + "\n", c.settings);
    EXPECT_EQ(out.refusals, c.reason.empty() ? "" : "2: " + c.reason + "\n");
    // A refused entry still counts as an entry: a refusal gives 2 entries, 1 written and 1
    // refused, while an accepted line gives 2, 2 and 0.
    EXPECT_EQ(out.counts.entries, 2u);
    EXPECT_EQ(out.counts.refused, c.reason.empty() ? 0u : 1u);
    EXPECT_EQ(out.counts.written, c.reason.empty() ? 2u : 1u);
  }
}

// Enough lines for the index to grow several times, and lines longer than a
// block of kept text: every pronunciation is numbered within its word, and
// every repeat is found.
TEST(Lexexport, PronunciationsNumberedAndRepeatsFound) {
  // With `true`, add() returns the number of the pronunciation within its word, and with `false`
  // just 1 for a new line; both return 0 for a line seen before.
  Pronunciations numbered(true);
  Pronunciations plain(false);
  // 3 << 20 is 3,145,728 bytes. The tail is put on the three lines of the word w7, which then
  // differ only in the digit before it.
  const std::string long_tail(3 << 20, 'p');
  for (int round = 0; round < 2; ++round) {
    // The pronunciation is the outer loop, so 4,999 other words come between two pronunciations of
    // the same word. The number therefore has to be found by looking the word up, not by comparing
    // with the line before.
    for (int pronunciation = 1; pronunciation <= 3; ++pronunciation) {
      for (int w = 0; w < 5000; ++w) {
        const std::string word = "w" + std::to_string(w);
        const std::string line = word + " p" + std::to_string(pronunciation) + (w == 7 ? long_tail : "");
        // The first round adds 15,000 different lines, numbered 1 to 3 within each word; the
        // second brings the same lines again, and all of them have to be found as repeats.
        const std::size_t expected = round == 0 ? static_cast<std::size_t>(pronunciation) : 0;
        // The second argument is the length of the word at the start of the line. The message
        // shows 20 bytes, as a line of w7 would fill the log with megabytes.
        ASSERT_EQ(numbered.add(line, word.size()), expected) << line.substr(0, 20);
        ASSERT_EQ(plain.add(line, word.size()), round == 0 ? 1u : 0u);
      }
    }
  }
  // A word is the part before the separator: "w1" and "w1 p1" differ.
  EXPECT_EQ(numbered.add("w1 p1 p1", 2), 4u);
  // Length 4 makes the word "w1p1", which is new and starts at 1, though it begins with the
  // letters of "w1", which by now has four pronunciations.
  EXPECT_EQ(numbered.add("w1p1 p1", 4), 1u);
}

TEST(Lexexport, PlainWords) {
  // Words stand here as they are after the dictionary's escapes are read, so the emphasis mark is
  // one backslash and not the doubled one of the file.
  struct Case {
    std::string_view word;
    std::string_view plain;
    bool blanks = false;
  };
  // A plus sign goes where it follows a letter as a stress mark, and stays after a digit, after
  // "_" or at the start: "а+_+5" loses its first and keeps its second. The leading "w" goes before
  // a number, also one with a sign, but stays in "w0" and "w00", whose value is zero, and in
  // "wow".
  const std::vector<Case> cases = {
      {"ма+ма"_cp, "мама"_cp},
      {"кто+-нибу+дь"_cp, "кто-нибудь"_cp},
      {"ко_мне\\"_cp, "ко_мне"_cp},              // the emphasis mark
      {"за_1/2_ча+са"_cp, "за_1/2_часа"_cp},
      {"в_лесу+"_cp, "в лесу"_cp, true},
      {"w25", "25"},                              // the dictionary's mark of a number
      {"w007ab", "007ab"},
      {"w-5_ру+блей"_cp, "-5_рублей"_cp},
      {"w0", "w0"},                               // the value zero gets no mark
      {"w00", "w00"},
      {"wow", "wow"},
      {"2+2", "2+2"},                             // plus signs stay
      {"w+5", "+5"},
      {"+а"_cp, "+а"_cp},
      {"а_+_б"_cp, "а_+_б"_cp},
      {"а+_+5"_cp, "а_+5"_cp},
  };
  for (const auto& c : cases) {
    // The text already in the string shows that the function appends and leaves what was there.
    std::string out = "<";
    append_plain_word(c.word, c.blanks, out);
    EXPECT_EQ(out, "<" + std::string(c.plain)) << c.word;
  }
}

// The program: its files, its messages and what a failed run leaves.
class LexexportProgram : public ::testing::Test {
 protected:
  // The program runs inside the scratch folder, so the relative names in `args` are the files that
  // out() and exists() look at. GoogleTest builds a new fixture for each test, which gives each
  // one an empty folder.
  ProgramResult run(const std::vector<std::string>& args) { return run_program(LEXEXPORT_BIN, args, dir.path()); }
  std::string out(const std::string& name) { return read_file(dir / name); }
  bool exists(const std::string& name) { return std::filesystem::exists(dir / name); }

  ScratchDir dir;
};

// Two entries and the silence line. The second entry is refused unless unknown phones are kept, so
// a plain run writes one entry and refuses one.
const std::string kDictionary("ма+ма \t\tм а+ м а \nда,_нет \tд а+ , н' э+ т \nsil\t[]\tsil\n"_cp);

TEST_F(LexexportProgram, WritesTheFolderAndListsWhatItLeftOut) {
  write_file(dir / "dict", kDictionary);
  // None of the folders in data/local/dict exists yet; the program has to make the whole path.
  const auto result = run({"--kaldi", "dict", "data/local/dict"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "lexexport: dict, line 2: the phone \",\" is outside the notation\n"
            "lexexport: 2 entries, 1 lexicon lines, 0 repeated pronunciations left out, 1 entries refused\n");
  EXPECT_EQ(out("data/local/dict/lexicon.txt"), kKaldiHead + utf8("ма+ма м а+ м а\n"_cp));
  // The names under which the program stores the four texts of phone_files(), in the order of the
  // golden test.
  EXPECT_EQ(out("data/local/dict/nonsilence_phones.txt"), utf8("а а+\nм\n"_cp));
  EXPECT_EQ(out("data/local/dict/silence_phones.txt"), kKaldiSilence);
  EXPECT_EQ(out("data/local/dict/optional_silence.txt"), kKaldiOptional);
  EXPECT_EQ(out("data/local/dict/extra_questions.txt"), utf8("а+\nа\nм\nsil spn\n"_cp));

  // Into the folder as it is now: replaced, with a word about a lexicon
  // that recipes would read instead.
  write_file(dir / "data/local/dict/lexiconp.txt", "old\n");
  // The lexiconp.txt is reported, not removed, and the run still succeeds. Keeping unknown phones
  // lets the second entry in, so the new lexicon differs from the old one and the replacement can
  // be seen.
  const auto again = run({"--kaldi", "--keep-unknown-phones", "dict", "data/local/dict"});
  EXPECT_EQ(again.exit_status, 0);
  EXPECT_EQ(again.errors,
            "lexexport: data/local/dict/lexiconp.txt is there too; recipes read it instead of lexicon.txt, so "
            "remove it or make it anew\n"
            "lexexport: 2 entries, 2 lexicon lines, 0 repeated pronunciations left out, 0 entries refused\n");
  EXPECT_EQ(out("data/local/dict/lexicon.txt"), kKaldiHead + utf8("ма+ма м а+ м а\nда,_нет д а+ , н' э+ т\n"_cp));
}

TEST_F(LexexportProgram, Utf8DictionaryGivesTheSameFiles) {
  write_file(dir / "dict", kDictionary);
  // A byte-order mark and Windows line ends, as editors leave them.
  std::string converted = std::string(encoding::kUtf8ByteOrderMark);
  // Each line feed becomes a carriage return and a line feed; neither these nor the mark at the
  // start may end up in a word or a phone.
  for (const char c : utf8(kDictionary)) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  write_file(dir / "dict.utf8", converted);
  ASSERT_EQ(run({"--sphinx", "--keep-unknown-phones", "dict", "a.dic", "a.phone"}).exit_status, 0);
  ASSERT_EQ(run({"--sphinx", "--keep-unknown-phones", "--encoding=utf-8", "dict.utf8", "b.dic", "b.phone"}).exit_status,
            0);
  // The first output is checked against a fixed text, so that the comparison after it cannot pass
  // on two files that are wrong alike.
  EXPECT_EQ(out("a.dic"), utf8("ма+ма M A1 M A\nда,_нет D A1 X2C NJ E1 T\n"_cp));
  EXPECT_EQ(out("b.dic"), out("a.dic"));
  EXPECT_EQ(out("b.phone"), out("a.phone"));
}

TEST_F(LexexportProgram, PhoneTable) {
  ASSERT_EQ(run({"--phone-table=table.txt"}).exit_status, 0);
  const std::string table = out("table.txt");
  // Asked for alone, the table needs no dictionary, and it has to be the text that phone_table()
  // gives.
  EXPECT_EQ(table, phone_table(phone_set::Spelling::kAscii));
  // Cuts out the first four lines. In UTF-8 they take 5, 7, 5 and 7 bytes, so byte 20 lies in the
  // fourth and the next line feed is byte 23. A change to the first names in the table may move
  // that point.
  EXPECT_EQ(table.substr(0, table.find('\n', 20) + 1), utf8("а\tA\nа+\tA1\nо\tO\nо+\tO1\n"_cp));
  EXPECT_NE(table.find(utf8("щ'\tSCHJ\n"_cp)), std::string::npos);
  EXPECT_NE(table.find("1\tONE\n2\tTWO\nsil\tsil\n"), std::string::npos);
  // Beside a lexicon.
  write_file(dir / "dict", kDictionary);
  // Here the option and its value are two arguments, above they were joined by "="; both forms
  // have to work. The table is the same as without a dictionary, even though one entry is refused.
  ASSERT_EQ(run({"--mfa", "--phones=ascii", "--phone-table", "t2.txt", "dict", "out.dict"}).exit_status, 0);
  EXPECT_EQ(out("t2.txt"), table);
  EXPECT_EQ(out("out.dict"), utf8("ма+ма\tM A1 M A\n"_cp));
  // With --phones=ipa, the IPA table; with the lexicon or alone.
  ASSERT_EQ(run({"--phones=ipa", "--phone-table=ipa.txt"}).exit_status, 0);
  const std::string ipa_table = out("ipa.txt");
  EXPECT_EQ(ipa_table, phone_table(phone_set::Spelling::kIpa));
  // The stress mark takes two bytes, so the four lines are 5, 8, 5 and 8 bytes long; byte 20 is
  // still in the fourth, which ends at byte 25.
  EXPECT_EQ(ipa_table.substr(0, ipa_table.find('\n', 20) + 1), "а\ta\nа+\tˈa\nо\to\nо+\tˈo\n");
  EXPECT_NE(ipa_table.find("щ'\tɕː\n"), std::string::npos);
  EXPECT_NE(ipa_table.find("1\t1\n2\t2\nsil\tsil\n"), std::string::npos);
  ASSERT_EQ(run({"--kaldi", "--phones=ipa", "--phone-table", "t3.txt", "dict", "k"}).exit_status, 0);
  EXPECT_EQ(out("t3.txt"), ipa_table);
  EXPECT_EQ(out("k/lexicon.txt"), kKaldiHead + "ма+ма m ˈa m a\n");
  EXPECT_EQ(out("k/nonsilence_phones.txt"), "a ˈa\nm\n");
}

TEST_F(LexexportProgram, BadUsage) {
  write_file(dir / "dict", kDictionary);
  // `message` leaves out the program's name in front and the hint at --help behind, which are the
  // same for all cases and are added in the loop.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, "choose a target: --kaldi, --mfa or --sphinx"},
      {{"dict", "out"}, "choose a target: --kaldi, --mfa or --sphinx"},
      {{"--kaldi", "--mfa", "dict", "out"}, "one target at a time: --kaldi, --mfa or --sphinx"},
      {{"--kaldi", "dict"}, "--kaldi takes DICTIONARY DIR"},
      {{"--mfa", "dict", "a", "b"}, "--mfa takes DICTIONARY FILE"},
      {{"--sphinx", "dict", "a.dic"}, "--sphinx takes DICTIONARY FILE.dic FILE.phone"},
      {{"--mfa", "--blank-words", "dict", "out"}, "--blank-words goes with --plain-words"},
      {{"--mfa", "--encoding=koi8-r", "dict", "out"}, "unknown encoding 'koi8-r': give utf-8 or cp1251"},
      {{"--mfa", "--phones=latin", "dict", "out"}, "unknown phone spelling 'latin' (ascii or ipa)"},
      {{"--sphinx", "--phones=ipa", "dict", "a.dic", "a.phone"},
       "--sphinx writes phones in ASCII: --phones=ipa is not for it"},
      {{"--phone-table=t", "dict"}, "--phone-table without a target takes no other file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto result = run(c.args);
    EXPECT_EQ(result.exit_status, 1);
    // Errors of usage go to standard error and leave standard output empty, whereas a file that
    // cannot be opened or written is named on standard output, as the next test expects.
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, "lexexport: " + c.message + "\nTry 'lexexport --help'.\n");
  }
  // Checked once after all cases: not one of the refused command lines may have created an output
  // it names.
  EXPECT_FALSE(exists("out"));
  EXPECT_FALSE(exists("a.dic"));
  EXPECT_FALSE(exists("t"));
  // Where the target has no blank words, the option is named and "_" kept.
  const auto blanks = run({"--kaldi", "--plain-words", "--blank-words", "dict", "k"});
  EXPECT_EQ(blanks.exit_status, 0);
  // The first line alone is compared, because the refused entry and the summary follow it.
  EXPECT_EQ(blanks.errors.substr(0, blanks.errors.find('\n') + 1),
            "lexexport: --blank-words: the Kaldi lexicon splits lines at white space; \"_\" is kept\n");
}

// A failed run: the message of the other programs, exit status 1, and every
// output as it was (a folder the run made is gone again).
TEST_F(LexexportProgram, FailuresLeaveNothingHalfWritten) {
  write_file(dir / "dict", kDictionary);
  // A plain file where the Kaldi target needs a folder, both as the folder itself and as its
  // parent.
  write_file(dir / "file", "in the way");
  write_file(dir / "old.phone", "old");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // /dev/full can be opened, but writing to it fails for want of space, so these runs fail late,
  // when other outputs may be under way. The Sphinx cases put it second and first: new.dic must
  // not appear, and old.phone must keep its text. The table case fails after a folder was asked
  // for, which must be gone as well.
  const std::vector<Case> cases = {
      {{"--mfa", "missing", "out"}, "Can't open file missing\n"},
      {{"--mfa", "dict", "no/such/out"}, "Can't open file no/such/out\n"},
      {{"--kaldi", "dict", "file/dict"}, "Can't create folder file/dict\n"},
      {{"--kaldi", "dict", "file"}, "Can't create folder file\n"},
      {{"--mfa", "dict", "/dev/full"}, "Can't write file /dev/full\n"},
      {{"--sphinx", "dict", "new.dic", "/dev/full"}, "Can't write file /dev/full\n"},
      {{"--sphinx", "dict", "/dev/full", "old.phone"}, "Can't write file /dev/full\n"},
      {{"--kaldi", "--phone-table=/dev/full", "dict", "made/dict"}, "Can't write file /dev/full\n"},
      {{"--phone-table=/dev/full"}, "Can't write file /dev/full\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto result = run(c.args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, c.message);
  }
  EXPECT_EQ(out("file"), "in the way");
  EXPECT_EQ(out("old.phone"), "old");
  EXPECT_FALSE(exists("out"));
  EXPECT_FALSE(exists("new.dic"));
  EXPECT_FALSE(exists("made"));
  // A run that refuses every entry (a word list, the wrong encoding) writes
  // nothing; a folder it would have made is not made.
  write_file(dir / "words", "мама\nпапа\n"_cp);
  // The words have no phones, and the Windows-1251 letters of the dictionary are not valid UTF-8,
  // so in all three runs nothing is left to write.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--mfa", "words", "out"},
                                                                 {"--kaldi", "words", "made/dict"},
                                                                 {"--mfa", "--encoding=utf-8", "dict", "out"}}) {
    // The last argument but one is the dictionary in all three lists; the closing message names it
    // too.
    SCOPED_TRACE(args[args.size() - 2]);
    const auto result = run(args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "");
    // Only the end is compared, since a line for each refused entry comes before it.
    EXPECT_TRUE(result.errors.ends_with(" entries refused\nlexexport: " + args[args.size() - 2] +
                                        ": every entry was refused; the outputs are left as they were\n"))
        << result.errors;
  }
  EXPECT_FALSE(exists("out"));
  EXPECT_FALSE(exists("made"));
  // A failure of the system is told with its reason.
  EXPECT_EQ(run({"--kaldi", "dict", "file/dict"}).errors, "lexexport: file/dict: Not a directory\n");

  // A folder given as the dictionary cannot be opened as one.
  const auto folder = run({"--mfa", ".", "out"});
  // Linux lets a folder be opened for reading and fails at the first read, so a successful open
  // alone does not show that the name is a dictionary.
  EXPECT_EQ(folder.exit_status, 1);
  EXPECT_EQ(folder.output, "Can't open file .\n");
}

}  // namespace
}  // namespace lexexport
