// A first cut of the text stage: words kept, everything else a pause.
// The full stage replaces it.
#include "phonetize/text/text_stage.h"

#include "phonetize/rules/notation.h"
#include "phonetize/text/spoken_forms.h"

namespace phonetize::text {

TextReader::TextReader(TextSources sources) : sources_(sources) {}

void TextReader::read(std::string_view line, ReadText& out) {
  out.status = ReadText::Status::kRead;
  out.words.clear();
  out.latin_word.clear();
  out.numbers_as_written = 0;
  tokenize(line, tokens_);
  bool pause = false;
  for (std::size_t i = 0; i < tokens_.size();) {
    scratch_.clear();
    if (const std::size_t used = read_spoken_form(tokens_, i, scratch_, &out.numbers_as_written); used != 0) {
      i += used;
    } else if (tokens_[i].kind == TokenKind::kWord) {
      scratch_.assign(tokens_[i].text);
      for (char& c : scratch_) c = to_lower_case(c);
      ++i;
    } else {
      pause = !out.words.empty();
      ++i;
      continue;
    }
    if (!out.words.empty()) {
      if (pause) {
        out.words += ' ';
        out.words += kClauseBreak;
      }
      out.words += ' ';
    }
    out.words += scratch_;
    pause = false;
  }
  if (out.words.empty()) out.status = ReadText::Status::kNothingToRead;
}

}  // namespace phonetize::text
