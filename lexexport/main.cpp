/*
 * Hands the command line to run() together with the TemporaryFiles that run_with_clean_exit
 * supplies.
 */
#include "common/clean_exit.h"
#include "lexexport/lexexport.h"

int main(int argc, char** argv) {
  return run_with_clean_exit("lexexport",
                             [&](TemporaryFiles& temporaries) { return lexexport::run(argc, argv, temporaries); });
}
