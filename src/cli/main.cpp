/*
 * Runs the calculator on the terminal's arguments and streams, then lets FinishOutput turn its
 * status into a failure when the output could not be written.
 */
#include <cstdio>
#include <iostream>

#include "cli/calculator.h"
#include "cli/output_status.h"
#include "cli/terminal.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
    kvorn::HoldClosedStandardStreams();
    kvorn::UseUnchangedOutput();
    kvorn::Terminal terminal(kvorn::ProgramArguments(argc, argv));
    const int status = kvorn::RunCalculator(terminal.Arguments(), terminal.Out(), terminal.Err());
    return kvorn::FinishOutput(status, terminal.Out(), terminal.OutputFile(), terminal.Err());
}
