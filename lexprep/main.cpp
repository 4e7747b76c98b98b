/*
 * Hands the command line to lexprep::run inside the shared clean-exit wrapper, which supplies its
 * TemporaryFiles.
 */
#include "common/clean_exit.h"
#include "lexprep/lexprep.h"

int main(int argc, char** argv) {
  return run_with_clean_exit("lexprep",
                             [&](TemporaryFiles& temporaries) { return lexprep::run(argc, argv, temporaries); });
}
