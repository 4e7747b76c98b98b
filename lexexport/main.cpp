#include "lexexport/lexexport.h"

int main(int argc, char** argv) { return lexexport::run(argc, argv); }
