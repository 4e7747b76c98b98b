/*
 * Passes the command line to run() and returns its status.
 */
#include "phonetize/driver.h"

int main(int argc, char** argv) { return phonetize::run(argc, argv); }
