// Reads a word list on standard input and writes its dictionary lines.
#include <iostream>
#include <string>

#include <phonetize/transcriber.h>

int main() {
  phonetize::Transcriber transcriber;
  phonetize::Transcription t;
  std::string line, out;
  while (std::getline(std::cin, line)) {
    transcriber.transcribe(line, t);
    if (t.kind == phonetize::EntryKind::kTranscribed) phonetize::Transcriber::append_dictionary_line(t, out);
  }
  out += phonetize::kDictionaryEnd;
  std::cout << out;
}
