// lexprep reads dictionary lines with the cutting rules of common/.
#pragma once

#include "common/dictionary_line.h"

namespace lexprep {

using htk::DictionaryLine;
using htk::for_each_phone;
using htk::is_phone_separator;
using htk::split_dictionary_line;

}  // namespace lexprep
