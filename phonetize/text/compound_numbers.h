// A number joined by a hyphen to the second part of a compound word,
// read as the one word it stands for: "30-летней" трицатиле+тней,
// "2-комнатная" двухко+мнатная, "100-летие" столе+тие, "8-часового"
// восьмичасово+го, "3-этажный" тр|хэта+жный.
//
// The first part is the number's combining form (append_combining_form of
// numeral_forms.h), which carries no stress: a compound of this kind is
// stressed in its second part.  The second parts written most often have
// their stress in a table beside the reading ("ле+т-", "ко+мнат-",
// "проце+нт-", "часов-" stressed on its ending); any other second part is
// left as written, so that a stress lexicon or the writer's own mark may
// stress the word, and the rules' guess, when neither does, is reported as
// one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace phonetize::text {

// A second part the reading takes: Cyrillic letters, with the writer's
// stress marks and hyphens inside ("летне-осенний").
bool is_compound_second_part(std::string_view word);

// Appends the compound of `value` and `second_part` (as written, any case)
// to `out`, in lower case.  Returns false, and writes nothing, when the
// part is not one (is_compound_second_part) or the number has no combining
// form (0, a thousands count with a remainder, a million or more).
bool append_compound_number(std::uint64_t value, std::string_view second_part, std::string& out);

}  // namespace phonetize::text
