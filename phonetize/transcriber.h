// The Russian transcriber as a library.
//
// A Transcriber turns the entries of a stressed Russian word list (Windows-1251
// bytes: "+" right after the stressed vowel, "_" between the words of a
// phrase, a backslash in place of "+" for the phrase stress, "-" in
// hyphenated words) into HTK phone rows and dictionary lines, exactly as the
// phonetize program does.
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
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace phonetize {

struct TranscriberState;

enum class EntryKind {
  kEmpty,        // nothing but blanks, tabs and line feeds: skipped
  kSetAside,     // two or more "+" and no "-" (unless read as phrases), or a word without a vowel
  kTranscribed,  // phrase and phones are filled in
};

struct Transcription {
  EntryKind kind = EntryKind::kEmpty;
  std::string entry;   // the entry trimmed: the word of its dictionary line
  std::string phrase;  // the phrase string, e.g. "# кафэ+ #"
  std::string phones;  // the phone row, e.g. "к а ф э+ ": each phone followed by a blank
};

// How a Transcriber reads its entries.  The defaults transcribe exactly as
// the phonetize program does without options.
struct TranscriberOptions {
  // An entry with two or more "+" and no "-" is a phrase whose marked words
  // each keep their stress, instead of an entry set aside.
  bool phrases = false;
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
  // trailing blanks, tabs and line feeds are trimmed).  Reuses the strings
  // of `out`.
  void transcribe(std::string_view line, Transcription& out);
  Transcription transcribe(std::string_view line);

  // Appends the dictionary line of a transcribed entry: the entry, a blank,
  // one or two tabs, the phones and a line feed ("w" before an entry that
  // begins with a non-zero number).
  static void append_dictionary_line(const Transcription& transcription, std::string& out);

  const TranscriberOptions& options() const { return options_; }

 private:
  TranscriberOptions options_;
  std::unique_ptr<TranscriberState> state_;
};

}  // namespace phonetize
