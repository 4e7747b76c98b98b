// A first cut: every line "word<TAB>spelling" taken as it is.
#include "phonetize/text/latin_lexicon.h"

#include <cerrno>
#include <fstream>
#include <sstream>

namespace phonetize::text {

LatinLexicon::Load LatinLexicon::load_file(const std::string& path, encoding::Encoding encoding) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {Load::Status::kCannotOpen, nullptr, errno};
  std::stringstream text;
  text << in.rdbuf();
  return {Load::Status::kOk, from_text(text.str(), encoding)};
}

std::shared_ptr<const LatinLexicon> LatinLexicon::from_text(std::string_view text, encoding::Encoding,
                                                            std::size_t* skipped) {
  auto lexicon = std::make_shared<LatinLexicon>();
  std::size_t line_number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++line_number;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) {
      if (lexicon->skipped_++ == 0) lexicon->first_skipped_ = line_number;
      continue;
    }
    lexicon->spellings_.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
  if (skipped != nullptr) *skipped = lexicon->skipped_;
  return lexicon;
}

std::optional<std::string_view> LatinLexicon::spelling(std::string_view latin_word) const {
  const auto found = spellings_.find(std::string(latin_word));
  if (found == spellings_.end()) return std::nullopt;
  return found->second;
}

}  // namespace phonetize::text
