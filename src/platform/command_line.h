#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kvorn {

// The program's arguments after its name, as the file system names things: the bytes as
// given on this system; on Windows the wide command line in UTF-8, so that a folder name
// outside the console's code page arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// An argument of ProgramArguments as the path it names.
std::filesystem::path PathFromArgument(const std::string& argument);

// A standard stream that was closed when the program started (`kvorn-calc DIR >&-`) is held
// by a stand-in that takes no writes: no file the program opens can take its number and
// receive the table or a message meant for it, and writing the table fails as it should.
void HoldClosedStandardStreams();

// Standard output and error carry the program's bytes unchanged: on Windows they are switched
// from text mode (which makes every LF a CR LF) to binary, so that the output is the same on
// every system.
void UseUnchangedOutput();

}  // namespace kvorn
