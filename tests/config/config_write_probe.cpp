// Saves a root into a configuration file, for the tests that must run as a user other
// than the superuser: prints "saved" or "failed".

#include <iostream>

#include "config/config_file.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: config_write_probe FILE ROOT\n";
        return 2;
    }
    std::cout << (qv::writeConfigFile(argv[1], argv[2]) ? "saved" : "failed") << '\n';
    return 0;
}
