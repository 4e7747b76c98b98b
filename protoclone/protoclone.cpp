#include "protoclone/protoclone.h"

namespace protoclone {

int run(int /*argc*/, char** /*argv*/) { return 0; }

}  // namespace protoclone
