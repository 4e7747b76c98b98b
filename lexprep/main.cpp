#include "lexprep/lexprep.h"

int main(int argc, char** argv) { return lexprep::run(argc, argv); }
