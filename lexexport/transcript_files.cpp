/*
 * Checks recording names and builds the paths and texts of the two transcript forms. The functions
 * that build do not check names again, so the caller must pass each name through the check of its
 * target first.
 */
#include "lexexport/transcript_files.h"

#include <algorithm>

namespace lexexport {
namespace {

constexpr std::string_view kLabExtension = ".lab";

// A byte that Kaldi's text cannot hold in a name: the ASCII white space and
// control characters.  (The bytes of UTF-8 sequences are all above 0x7F.)
constexpr bool is_control_or_blank(char c) {
  // Where char is signed, the UTF-8 byte 0xD0 would be negative and pass for a control character
  // without the cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F;
}

// The names as bytes, as the C locale's sort orders them.
bool by_name(const Transcript& a, const Transcript& b) {
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) {
                                        // Compared unsigned, so that bytes above 0x7F sort after
                                        // ASCII.
                                        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                      });
}

}  // namespace

std::string_view option_name(TranscriptTarget target) {
  return target == TranscriptTarget::kLab ? "--lab" : "--kaldi-text";
}

std::optional<std::string> lab_name_problem(std::string_view name) {
  if (name.starts_with('/')) return "it is an absolute path";
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    // Without a further slash the length is npos, which takes the rest of the name.
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) return "it has an empty part";
    if (part == "." || part == "..") return "it has the part \"" + std::string(part) + "\"";
    if (slash == std::string_view::npos) return std::nullopt;
    // May equal the size after a closing slash: "spk1/" gives "spk1" and then an empty part, which
    // is refused.
    start = slash + 1;
  }
}

std::string lab_path(std::string_view name) { return std::string(name) + std::string(kLabExtension); }

std::string lab_text(const Transcript& transcript) { return transcript.words + "\n"; }

std::optional<std::string> kaldi_name_problem(std::string_view name) {
  if (std::any_of(name.begin(), name.end(), is_control_or_blank)) {
    return "it holds white space or a control character";
  }
  return std::nullopt;
}

// Takes its own copy to sort, so the caller's order stays.
std::string kaldi_text(std::vector<Transcript> transcripts) {
  std::sort(transcripts.begin(), transcripts.end(), by_name);
  std::string text;
  for (const auto& transcript : transcripts) {
    text += transcript.name;
    // No blank after the name when there are no words.
    if (!transcript.words.empty()) {
      text += ' ';
      text += transcript.words;
    }
    text += '\n';
  }
  return text;
}

}  // namespace lexexport
