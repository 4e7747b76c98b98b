// A first cut: nothing is read here yet.
#include "phonetize/text/spoken_forms.h"

namespace phonetize::text {

std::size_t read_spoken_form(std::span<const Token>, std::size_t, std::string&) { return 0; }

}  // namespace phonetize::text
