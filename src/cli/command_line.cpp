/*
 * Passes arguments, paths and output on unchanged, dropping only the program name in front of the
 * arguments.
 */
#include "cli/command_line.h"

namespace kvorn {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path PathFromArgument(const std::string& argument) { return argument; }

void UseUnchangedOutput() {}

}  // namespace kvorn
