#include <iostream>

#include "cli/calculator.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
    kvorn::UseUnchangedOutput();
    return kvorn::RunCalculator(kvorn::ProgramArguments(argc, argv), std::cout, std::cerr);
}
