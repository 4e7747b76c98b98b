// UTF-8 at the edges of phonetize, on any bytes: Windows-1251 text goes to
// UTF-8 and back unchanged (also through the reading of accent marks), and
// a UTF-8 Transcriber never crashes, sets aside exactly the entries that
// are not well-formed UTF-8 as such, and hands back well-formed UTF-8.
#include <string>

#include "common/encoding.h"
#include "common/trim.h"
#include "fuzz/fuzz_support.h"
#include "phonetize/stress/accent_marks.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace {

// Any bytes are taken as Windows-1251 here, so the conversion must give well-formed UTF-8 for
// every byte value and must lose nothing on the way back.
void check_round_trip(std::string_view cp1251) {
  const std::string utf8 = encoding::utf8_of_cp1251(cp1251);
  fuzz::check(encoding::is_valid_utf8(utf8), "Windows-1251 text converts to well-formed UTF-8");
  std::string back;
  fuzz::check(encoding::append_cp1251_of_utf8(utf8, back).status == encoding::Conversion::Status::kOk,
              "the UTF-8 form converts back");
  fuzz::check(back == cp1251, "Windows-1251 text round-trips");
  // The conversions append to their output, so without this the second comparison would see the
  // text twice.
  back.clear();
  fuzz::check(phonetize::append_notation_of_utf8(utf8, back).status == encoding::Conversion::Status::kOk &&
                  back == cp1251,
              "the reading of accent marks gives Windows-1251 text back unchanged");
}

}  // namespace

// Uses the same bytes in three ways: as Windows-1251 for the round trip, as one UTF-8 text for the
// accent reading, and as lines for a UTF-8 Transcriber.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  check_round_trip(bytes);

  std::string notation;
  const auto read = phonetize::append_notation_of_utf8(bytes, notation);
  // An offset equal to the size is allowed; it must be in range before the substr calls below cut
  // at it.
  fuzz::check(read.offset <= bytes.size(), "a problem lies inside the text");
  switch (read.status) {
    case encoding::Conversion::Status::kOk:
      fuzz::check(encoding::is_valid_utf8(bytes), "only well-formed UTF-8 reads");
      break;
    // The text as a whole must be ill-formed while the part before the offset is well-formed, so
    // the offset may not lie beyond the first bad sequence.
    case encoding::Conversion::Status::kBadUtf8:
      fuzz::check(!encoding::is_valid_utf8(bytes) && encoding::is_valid_utf8(bytes.substr(0, read.offset)),
                  "bad UTF-8 is found where the text stops being well-formed");
      break;
    case encoding::Conversion::Status::kNoCp1251Form:
      // Only the part before the offset is checked: the bytes after the foreign character may be
      // well-formed or not.
      fuzz::check(encoding::is_valid_utf8(bytes.substr(0, read.offset)), "what comes before a foreign character is UTF-8");
      break;
  }
  if (encoding::looks_like_utf8_cyrillic(bytes)) {
    // Without the last character begun, it is well-formed.
    std::size_t last = bytes.size();
    while (last > 0 && (static_cast<unsigned char>(bytes[last - 1]) & 0xC0) == 0x80) --last;
    // The loop has stepped back over continuation bytes (10xxxxxx); this drops the byte that began
    // the character. For D0 B0 D1 the loop does not move, last goes from 3 to 2, and D0 B0 is left
    // to be checked.
    if (last > 0) --last;
    fuzz::check(encoding::is_valid_utf8(bytes) || encoding::is_valid_utf8(bytes.substr(0, last)),
                "a text that looks like UTF-8 is UTF-8 but for a cut end");
  }

  phonetize::TranscriberOptions options;
  options.encoding = encoding::Encoding::kUtf8;
  options.stress_yo = true;
  options.report_guessed = true;
  phonetize::Transcriber transcriber(options);
  phonetize::Transcription t;
  std::string line;
  for (const std::string_view entry : fuzz::split_lines(bytes)) {
    // t is reused for every line, so a reason or a guess left from an earlier entry would show in
    // the checks below.
    transcriber.transcribe(entry, t);
    std::string trimmed(entry);
    trim_whitespace(trimmed);
    fuzz::check(t.entry == trimmed, "the entry is the trimmed line, as written");
    // The equality works both ways: bad UTF-8 may not go unnoticed, and a well-formed entry may
    // not be given this reason. The trimmed text is tested, as that is what the entry holds.
    fuzz::check((t.reason == phonetize::SetAsideReason::kBadUtf8) == !encoding::is_valid_utf8(trimmed),
                "an entry is set aside as bad UTF-8 exactly when it is not well-formed");
    // Entries that were set aside or are empty have no phones or dictionary line to check.
    if (t.kind != phonetize::EntryKind::kTranscribed) continue;
    fuzz::check(encoding::is_valid_utf8(t.phones), "the phones are UTF-8");
    for (const auto& guessed : t.guessed) {
      fuzz::check(!guessed.word.empty() && encoding::is_valid_utf8(guessed.word), "a guessed word is UTF-8");
    }
    // append_dictionary_line adds to the string, so it is emptied to hold this entry's line alone.
    line.clear();
    phonetize::Transcriber::append_dictionary_line(t, line);
    fuzz::check(encoding::is_valid_utf8(line) && line.ends_with('\n'), "the dictionary line is UTF-8");
  }
  return 0;
}
