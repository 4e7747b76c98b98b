// The Russian transcriber as a library.
//
// A Transcriber turns the entries of a stressed Russian word list (Windows-1251
// bytes: "+" right after the stressed vowel, "_" between the words of a
// phrase, a backslash in place of "+" for the phrase stress, "-" in
// hyphenated words) into HTK phone rows and dictionary lines, exactly as the
// phonetize program does.
//
// With TranscriberOptions::text an entry is a line of running text instead
// ("— Нет, не так. Брат, зайди!"): the text stage (phonetize/text/) reads
// it into words and pauses, the stress sources stress its words, and each
// stretch between two pauses is transcribed as a phrase of its own; the
// dictionary's word stays the line as written, and Transcription::words
// holds what was read ("нет не так брат за+йди").
//
// A Transcriber keeps the state its transcriptions share (which enclitic was
// last glued to a word); every entry starts that state afresh, so an entry's
// result does not depend on the entries before it.  Independent Transcribers
// share nothing and can run on separate threads (phonetize runs one per
// processor); one Transcriber must not be used by two threads at once.
//
//   phonetize::Transcriber transcriber;
//   phonetize::Transcription t;
//   std::string dictionary;
//   for (const std::string& line : lines) {
//     transcriber.transcribe(line, t);
//     if (t.kind == phonetize::EntryKind::kTranscribed)
//       phonetize::Transcriber::append_dictionary_line(t, dictionary);
//   }
//   dictionary += phonetize::kDictionaryEnd;
//
// Options (TranscriberOptions) read word lists as people have them: UTF-8
// entries (converted to Windows-1251 for the rules and back for the
// results, with the dictionaries' acute accent read as "+"), stress from a
// lexicon (phonetize/stress/lexicon.h) and on "ё", and the list of the words
// whose stress the first-vowel rule had to guess.  With the options left out
// a Transcriber transcribes exactly as the phonetize program without options.
//
//   auto load = phonetize::StressLexicon::load_file("stress.txt", encoding::Encoding::kUtf8);
//   phonetize::TranscriberOptions options;
//   options.encoding = encoding::Encoding::kUtf8;
//   options.stress_lexicon = load.lexicon;   // shared by every thread's Transcriber
//   options.report_guessed = true;
//   phonetize::Transcriber transcriber(options);
//   phonetize::Transcription t = transcriber.transcribe("замок_у_моря");
//   // t.guessed: the words stressed on their first vowel ("замок" is a homograph)
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "phonetize/stress/guess.h"
#include "phonetize/transcriber_options.h"

namespace phonetize {

struct TranscriberState;
struct TranscriberScratch;

enum class EntryKind {
  kEmpty,        // nothing but blanks, tabs and line feeds: skipped
  kSetAside,     // not transcribed; `reason` says why
  kTranscribed,  // phrase and phones are filled in
};

// Why an entry was set aside.
enum class SetAsideReason {
  kNone,             // it was not
  kSeveralStresses,  // two or more stress marks as written (acute accents included) and no "-"
  kNoVowel,          // a word without a vowel that cannot stand alone ("вк")
  kNoPhones,         // nothing to say: only blanks, "_" and punctuation ("___", ".")
  kNoCp1251Form,     // UTF-8: a character the Windows-1251 rules cannot read
  kBadUtf8,          // UTF-8: bytes that are not well-formed UTF-8
  kLatinWord,        // running text: a word in Latin script that no Latin lexicon spells
};

// The reasons an entry is set aside for, in the order the summary of a run
// counts them, with the words the set-aside list writes after each entry.
struct SetAsideReasonName {
  SetAsideReason reason;
  std::string_view text;  // "no vowel"; a reason with a detail is followed by ": " and it
};
inline constexpr SetAsideReasonName kSetAsideReasonNames[] = {
    {SetAsideReason::kSeveralStresses, "several stresses"},
    {SetAsideReason::kNoVowel, "no vowel"},
    {SetAsideReason::kNoPhones, "no phones"},
    {SetAsideReason::kLatinWord, "Latin word"},
    {SetAsideReason::kNoCp1251Form, "character outside Windows-1251"},
};
inline constexpr std::size_t kSetAsideReasonCount = std::size(kSetAsideReasonNames);

// Where a reason stands in kSetAsideReasonNames; kSetAsideReasonCount for
// kNone and kBadUtf8 (an entry that is not UTF-8 ends a run instead).
std::size_t index_of(SetAsideReason reason);

// A word of an entry whose stress the first-vowel rule placed: it carries no
// mark, holds more than one vowel, and neither the lexicon nor "ё" gave it
// a stress.  As written in the entry (punctuation around it left out), in
// the entry's encoding.
//
// With a stress guess (TranscriberOptions::stress_guess) the words it placed
// are listed too, with the rule that placed them: kStem with the related form
// of the lexicon (with "+"), kEnding with the ending, kFirstVowel when
// neither rule applied.
//
// A homograph of the lexicon that its counts (kFrequent, evidence "37 of
// 42": the count of the reading chosen of those of all its readings) or a
// context rule of running text (kContext, evidence the rule's name) stressed
// is listed too.
struct GuessedWord {
  std::string word;
  bool ambiguous = false;  // the lexicon lists it with two different stresses
  GuessReason reason = GuessReason::kFirstVowel;
  std::string evidence;    // in the entry's encoding
  // The word as it was read, in the entry's encoding: lower case, "ё"
  // where it is read with it, "+" after the stressed vowel ("туда+").
  std::string stressed = {};
};

// A phonetic word of a transcribed entry of running text: the words of
// Transcription::words it holds, by their places there (a proclitic or an
// enclitic and its host are one phonetic word: "в саду", "сказа+л бы"; a
// hyphenated word whose parts keep their stress is several: "вво+д-вы+вод"),
// and its phones.
struct PhoneticWordSpan {
  std::size_t first_word = 0;
  std::size_t last_word = 0;  // the last it holds, first_word or later
  // In the notation and in Windows-1251 whatever the options (each phone
  // followed by a blank, "ф с а д у+ "); the entry's phones are these
  // phones one phonetic word after another.
  std::string phones;
};

struct Transcription {
  EntryKind kind = EntryKind::kEmpty;
  std::string entry;   // the entry trimmed, as written: the word of its dictionary line
  std::string phrase;  // the phrase string of the rules, e.g. "# кафэ+ #": always Windows-1251
  std::string phones;  // the phone row, e.g. "к а ф э+ ": each phone followed by a blank
  SetAsideReason reason = SetAsideReason::kNone;
  // What the reason names: the Latin word as written (kLatinWord) or the
  // character, in UTF-8 (kNoCp1251Form); empty otherwise.
  std::string reason_detail;
  // With TranscriberOptions::text (or words) and a transcribed entry: the
  // words as read and stressed, as a transcript wants them: lower case, one
  // blank between words, no punctuation, "+" after the stressed vowel of
  // each word of two or more vowels (the first vowel of a word that nothing
  // stressed, as the rules stress it), "ё" where the word is read with it.
  // A hyphenated word is one word.  Empty for the other entries.
  std::string words;
  // With TranscriberOptions::report_guessed: the guessed words, in order.
  std::vector<GuessedWord> guessed;
  // With TranscriberOptions::phonetic_words and a transcribed entry of
  // running text: its phonetic words, in order.  Empty for the other
  // entries, and for one whose words could not be followed into the phones.
  std::vector<PhoneticWordSpan> phonetic_words;
  // With a stress lexicon: the words it stressed (with "ё" restored or as
  // written), those of them whose "ё" was restored, and the words whose "ё"
  // spellings matched two forms and were left alone.
  std::size_t from_lexicon = 0;
  std::size_t restored_yo = 0;
  std::size_t yo_ambiguous = 0;
  // With TranscriberOptions::text and a transcribed entry: the number forms
  // of the line that were read as written because no reading of them is
  // known ("5-ка", "1500-летие"; text::ReadText::numbers_as_written).
  std::size_t numbers_as_written = 0;
  // The encoding of entry, phones and guessed words (that the entry was
  // given in).
  encoding::Encoding encoding = encoding::Encoding::kCp1251;
  // The phones are UTF-8 although the entry is Windows-1251: IPA names
  // (TranscriberOptions::phones) have no Windows-1251 form.
  bool phones_in_utf8 = false;
};

// The last line of every dictionary.
inline constexpr std::string_view kDictionaryEnd = "sil\t[]\tsil\n";

class Transcriber {
 public:
  Transcriber();
  explicit Transcriber(const TranscriberOptions& options);
  ~Transcriber();
  Transcriber(Transcriber&&) noexcept;
  Transcriber& operator=(Transcriber&&) noexcept;

  // Transcribes one entry as a line of the word list holds it (leading and
  // trailing blanks, tabs and line feeds are trimmed), written in
  // `encoding`; the texts of `out` are in it too.  One Transcriber reads
  // entries of either encoding.  Reuses the strings of `out`.
  void transcribe(std::string_view line, encoding::Encoding encoding, Transcription& out);
  // The same in the encoding of the options.
  void transcribe(std::string_view line, Transcription& out) { transcribe(line, options_.encoding, out); }
  Transcription transcribe(std::string_view line);

  // Appends the dictionary line of a transcribed entry: the entry, a blank,
  // one or two tabs, the phones and a line feed ("w" before an entry that
  // begins with a non-zero number).  The word gets two tabs when it is
  // written in fewer than seven characters (bytes in Windows-1251).
  static void append_dictionary_line(const Transcription& transcription, std::string& out);
  // Appends why a set-aside entry was set aside, as the set-aside list says
  // it after the entry: "no vowel", "Latin word: Windows", "character
  // outside Windows-1251: é".  Nothing for an entry that was not.
  static void append_reason(const Transcription& transcription, std::string& out);

  const TranscriberOptions& options() const { return options_; }

 private:
  void transcribe_notation(std::string_view notation, Transcription& out);
  void transcribe_text(std::string_view line, Transcription& out);
  // The entry with the marks of the stress sources (or as it is), filling
  // the guessed words and the lexicon's counts of `out`.
  std::string_view stress(std::string_view notation, Transcription& out);
  // The phones of a phrase string, appended to out.phones.
  void append_phones(std::string_view phrase, Transcription& out) const;
  // out.words from the entry as marked.
  void fill_words(std::string_view marked, Transcription& out);

  TranscriberOptions options_;
  std::unique_ptr<TranscriberState> state_;
  std::unique_ptr<TranscriberScratch> scratch_;  // working space of one transcription
};

}  // namespace phonetize
