#include "phonetize/driver.h"

#include <cstdio>
#include <string>

#include "common/input_file.h"
#include "common/output_file.h"
#include "common/status.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

// A line is read at most this many characters at a time; the rest of a
// longer line comes as further entries.
constexpr std::size_t kEntryChars = 499;
constexpr const char* kSetAsideFile = "st.txt";

}  // namespace

int run(int argc, char** argv) {
  if (argc < 3) return fail("Translate\nNo parameters!\n");
  const std::string input_name = argv[1];
  const std::string output_name = argv[2];

  InputFile input;
  if (!input.open(input_name)) return fail("Can't open file " + input_name + "\n");
  OutputFile dictionary;
  if (!dictionary.open(output_name)) return fail("Can't open file " + output_name + "\n");
  OutputFile set_aside;
  if (!set_aside.open_for_append(kSetAsideFile)) return fail("Can't open file \n");
  std::printf("Russian phonetic translation from %s to HTK dict %s\n", input_name.c_str(),
              output_name.c_str());

  Transcriber transcriber;
  Transcription transcription;
  std::string line;
  std::string dictionary_line;
  int written = 0;
  while (input.read_line(line, kEntryChars)) {
    transcriber.transcribe(line, transcription);
    if (transcription.kind == EntryKind::kEmpty) continue;
    if (transcription.kind == EntryKind::kSetAside) {
      set_aside.write(transcription.entry);
      set_aside.write('\n');
      continue;
    }
    dictionary_line.clear();
    Transcriber::append_dictionary_line(transcription, dictionary_line);
    dictionary.write(dictionary_line);
    if (written++ % 100 == 0) std::printf("%d\r", written - 1);
  }
  if (input.failed()) return fail("Can't read file " + input_name + "\n");
  dictionary.write(kDictionaryEnd);
  std::printf("%d strings\n", written);
  if (!set_aside.commit()) return fail(std::string("Can't write file ") + kSetAsideFile + "\n");
  if (!dictionary.commit()) return fail("Can't write file " + output_name + "\n");
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
