// A whole dictionary file through lexexport, read by the real InputFile, for
// a target and options chosen by the input's first byte.  Every lexicon line
// must be UTF-8 with a line feed, written once, split into the word and the
// phones as the target splits it, each phone in the target's phone lists;
// ASCII phones must read back; every entry is written, repeated or refused.
#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/phone_set.h"
#include "common/text_sink.h"
#include "fuzz/fuzz_support.h"
#include "lexexport/exporter.h"

namespace {

using lexexport::Target;

// The toolkits' white space, which no word or phone may hold (blanks inside
// an aligner's word aside).
bool is_white_space(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0;
}

bool holds_white_space(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = encoding::decode_utf8(utf8, at);
    if (c && is_white_space(*c)) return true;
  }
  return false;
}

std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The phones of the phone lists: every item of the given files.
std::set<std::string_view> listed_phones(const std::vector<std::string>& files) {
  std::set<std::string_view> phones;
  for (const auto& file : files) {
    fuzz::check(file.empty() || file.back() == '\n', "a phone list ends with a line feed");
    for (const auto line : fuzz::split_lines(file)) {
      for (const auto phone : split_at(line, ' ')) {
        if (!phone.empty()) phones.insert(phone);
      }
    }
  }
  return phones;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  lexexport::Settings settings;
  settings.target = static_cast<Target>((choice & 3) % 3);
  settings.plain_words = (choice & 4) != 0;
  settings.blank_words = settings.plain_words && (choice & 8) != 0;
  settings.spelling = (choice & 16) == 0    ? phone_set::Spelling::kNotation
                      : (choice & 128) != 0 ? phone_set::Spelling::kIpa
                                            : phone_set::Spelling::kAscii;
  settings.keep_unknown_phones = (choice & 32) != 0;
  settings.encoding = (choice & 64) != 0 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251;
  // Sphinx's phones are ASCII whatever the settings ask.
  const auto spelling = settings.target == Target::kSphinx ? phone_set::Spelling::kAscii : settings.spelling;

  static fuzz::MemoryFile file;
  file.fill(fuzz::as_text(data + 1, size - 1));
  InputFile dictionary;
  fuzz::check(dictionary.open(file.path()), "the dictionary opens");
  StringSink lexicon;
  std::uint64_t reports = 0;
  lexexport::Exporter exporter(settings, lexicon, [&](std::uint64_t line, std::string_view reason) {
    fuzz::check(line >= 1 && !reason.empty(), "a refusal names its line and reason");
    ++reports;
  });
  LineReader::Settings reading;
  reading.encoding = settings.encoding;
  reading.check = LineReader::Check::kNone;
  LineReader reader(dictionary, reading);
  fuzz::check(lexexport::read_dictionary(reader, exporter), "the dictionary reads");

  const auto& counts = exporter.counts();
  fuzz::check(counts.refused == reports, "every refusal is reported");
  fuzz::check(counts.written + counts.repeated + counts.refused == counts.entries, "every entry is accounted for");
  const std::string& text = lexicon.text();
  fuzz::check(encoding::is_valid_utf8(text), "the lexicon is UTF-8");
  fuzz::check(text.empty() || text.back() == '\n', "the lexicon ends with a line feed");
  const auto files = exporter.phone_files();
  const auto listed = listed_phones(files);

  std::set<std::string_view> lines;
  std::uint64_t entry_lines = 0;
  for (const auto line : fuzz::split_lines(text)) {
    if (line.empty()) continue;  // after the last line feed
    fuzz::check(lines.insert(line).second, "no lexicon line is repeated");
    const char separator = settings.target == Target::kMfa ? '\t' : ' ';
    const auto cut = line.find(separator);
    fuzz::check(cut != std::string_view::npos && cut > 0, "a line holds a word and phones");
    const auto word = line.substr(0, cut);
    if (settings.target == Target::kMfa) {
      fuzz::check(word.front() != ' ' && word.back() != ' ' && word.find("  ") == std::string_view::npos,
                  "an aligner's word holds single blanks between its parts");
      fuzz::check(word.find('\t') == std::string_view::npos, "an aligner's word holds no tab");
    } else {
      fuzz::check(!holds_white_space(word), "a word holds no white space");
    }
    const auto phones = split_at(line.substr(cut + 1), ' ');
    for (const auto phone : phones) {
      fuzz::check(!phone.empty() && !holds_white_space(phone), "phones are single items");
      if (settings.target != Target::kMfa) fuzz::check(listed.contains(phone), "every phone is in the phone lists");
      // The silence phones of the targets are their own.
      if (spelling != phone_set::Spelling::kNotation && phone != "SIL" && phone != "spn") {
        fuzz::check(phone_set::read_spelled(phone, spelling).has_value(), "an ASCII or IPA phone reads back");
      }
      if (settings.target == Target::kKaldi) {
        fuzz::check(phone.front() != '#' && phone != "<eps>", "no phone that Kaldi reserves");
      }
    }
    ++entry_lines;
  }
  const std::uint64_t extra = settings.target == Target::kKaldi ? 2 : 0;  // "!SIL sil" and "<UNK> spn"
  fuzz::check(entry_lines == counts.written + extra, "one line per entry written");
  return 0;
}
