#include "stresslex/stresslex.h"

int main(int argc, char** argv) { return stresslex::run(argc, argv); }
