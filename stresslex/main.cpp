/*
 * Runs stresslex::run inside run_with_clean_exit, which hands it the TemporaryFiles to record in.
 */
#include "common/clean_exit.h"
#include "stresslex/stresslex.h"

int main(int argc, char** argv) {
  return run_with_clean_exit("stresslex",
                             [&](TemporaryFiles& temporaries) { return stresslex::run(argc, argv, temporaries); });
}
