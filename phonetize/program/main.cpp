/*
 * Passes the arguments to phonetize::run inside the clean-exit wrapper, which supplies its
 * temporary-file record.
 */
#include "common/clean_exit.h"
#include "phonetize/program/run.h"

int main(int argc, char** argv) {
  return run_with_clean_exit("phonetize",
                             [&](TemporaryFiles& temporaries) { return phonetize::run(argc, argv, temporaries); });
}
