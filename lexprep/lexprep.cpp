#include "lexprep/lexprep.h"

namespace lexprep {

int run(int /*argc*/, char** /*argv*/) { return 0; }

}  // namespace lexprep
