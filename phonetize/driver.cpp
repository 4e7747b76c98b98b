#include "phonetize/driver.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/input_file.h"
#include "common/output_file.h"
#include "common/status.h"
#include "common/trim.h"
#include "phonetize/dictionary_writer.h"
#include "phonetize/sentence.h"

namespace phonetize {
namespace {

// A line is read at most this many characters at a time; the rest of a
// longer line comes as further entries.
constexpr std::size_t kEntryChars = 499;
constexpr const char* kSetAsideFile = "st.txt";

// Entries with two or more stress marks and no hyphen are phrases of several
// stressed words; they are set aside for the user instead of transcribed.
bool is_set_aside(std::string_view entry) {
  return std::count(entry.begin(), entry.end(), '+') >= 2 && entry.find('-') == std::string_view::npos;
}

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

  TranscriberState state;
  std::string entry;
  std::string text;
  std::string phones;
  std::string line;
  int written = 0;
  while (input.read_line(entry, kEntryChars)) {
    trim_whitespace(entry);
    if (entry.empty()) continue;
    text = entry;
    std::replace(text.begin(), text.end(), '_', ' ');
    text += '.';
    if (is_set_aside(entry) || transcribe_sentence(text, state) != 'y') {
      set_aside.write(entry);
      set_aside.write('\n');
      continue;
    }
    phones.clear();
    append_phone_line(text, phones);
    line.clear();
    append_dictionary_line(entry, phones, line);
    dictionary.write(line);
    if (written++ % 100 == 0) std::printf("%d\r", written - 1);
  }
  if (input.failed()) return fail("Can't read file " + input_name + "\n");
  dictionary.write(kSilenceLine);
  std::printf("%d strings\n", written);
  if (!set_aside.commit()) return fail(std::string("Can't write file ") + kSetAsideFile + "\n");
  if (!dictionary.commit()) return fail("Can't write file " + output_name + "\n");
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
