/*
 * Binds the output to std::cout, std::cerr and stdout, with the arguments kept unchanged.
 */
#include "cli/terminal.h"

#include <iostream>

namespace kvorn {

struct Terminal::Streams {};

Terminal::Terminal(std::vector<std::string> args)
    : args_(std::move(args)), out_(&std::cout), err_(&std::cerr), file_(stdout) {}

Terminal::~Terminal() = default;

}  // namespace kvorn
