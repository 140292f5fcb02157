#include <cstdio>
#include <iostream>

#include "cli/calculator.h"
#include "cli/command_line.h"
#include "cli/output_status.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
    kvorn::HoldClosedStandardStreams();
    kvorn::UseUnchangedOutput();
    kvorn::Terminal terminal(kvorn::ProgramArguments(argc, argv));
    const int status = kvorn::RunCalculator(terminal.Arguments(), terminal.Out(), terminal.Err());
    return kvorn::FinishOutput(status, terminal.Out(), terminal.OutputFile(), terminal.Err());
}
