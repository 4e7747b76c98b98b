/*
 * Runs protoclone inside run_with_clean_exit, whose TemporaryFiles it passes on, and returns the
 * resulting status.
 */
#include "common/clean_exit.h"
#include "protoclone/protoclone.h"

int main(int argc, char** argv) {
  return run_with_clean_exit("protoclone",
                             [&](TemporaryFiles& temporaries) { return protoclone::run(argc, argv, temporaries); });
}
