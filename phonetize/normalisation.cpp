#include "phonetize/normalisation.h"

namespace phonetize {

void normalize_text(std::string& /*text*/) {}

}  // namespace phonetize
