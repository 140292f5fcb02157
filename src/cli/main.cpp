#include <cstdio>
#include <iostream>

#include "cli/calculator.h"
#include "cli/command_line.h"
#include "cli/output_status.h"

int main(int argc, char** argv) {
    kvorn::HoldClosedStandardStreams();
    kvorn::UseUnchangedOutput();
    const int status =
        kvorn::RunCalculator(kvorn::ProgramArguments(argc, argv), std::cout, std::cerr);
    return kvorn::FinishOutput(status, std::cout, stdout, std::cerr);
}
