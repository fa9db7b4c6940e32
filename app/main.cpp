// barnlark: the farm game. See README.md for the command line.
#include "App.h"

#include <iostream>

int main(int argc, char** argv) {
    barnlark::app::Options options;
    // The range starts past argv[0], the program's name. Usage after a bad option goes to stderr,
    // leaving stdout empty.
    if (auto error = barnlark::app::ParseOptions({argv + 1, argv + argc}, options)) {
        std::cerr << "barnlark: " << *error << "\n" << barnlark::app::UsageText();
        return 2;
    }
    // Tested before version, so with both set only the usage is printed.
    if (options.help) {
        std::cout << barnlark::app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << barnlark::app::VersionText();
        return 0;
    }
    return barnlark::app::Run(options, std::cout, std::cerr);
}
