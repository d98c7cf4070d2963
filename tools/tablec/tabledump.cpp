/*
 * Runs RunTabledump on the arguments after the program name, then prints its collected output and
 * errors.
 */
#include <iostream>

#include "tablec/Model.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    int rc = tablec::RunTabledump(args, out, err);
    std::cout << out;
    std::cerr << err;
    return rc;
}
