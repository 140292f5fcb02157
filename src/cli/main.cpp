#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/calculator.h"

int main(int argc, char** argv) {
    // Starting values are read with the user's decimal separator, as the window reads them.
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    return kvorn::RunCalculator(args, std::cout, std::cerr);
}
