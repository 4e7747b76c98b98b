#include "protoclone/protoclone.h"

int main(int argc, char** argv) { return protoclone::run(argc, argv); }
