// Writes the hostile class libraries of the tests at full size into a folder, for
// bench/hostile/run.sh:
//   chain-150000.jar   a chain of 150,000 classes (looked up in steps of 999)
//   chain-900.jar      a 900-deep chain whose top and root declare the same 20,000 methods
//   wide-5000.jar      5,000 interfaces of the same 10 methods, and a class of all of them
//   wide-10000.jar     the same with 10,000 interfaces
//   mixed-16000.jar    16,000 pairs of interfaces of one method m0, of two heights
//   interfaces-900.jar a chain of 900 interfaces each declaring the same 2,000 methods

#include <filesystem>
#include <iostream>

#include "hostile_libraries.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_hostile_libraries FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    qv::test::writeClassChainJar(folder / "chain-150000.jar", 150000, 0);
    qv::test::writeClassChainJar(folder / "chain-900.jar", 900, 20000);
    qv::test::writeWideInterfacesJar(folder / "wide-5000.jar", 5000, 10);
    qv::test::writeWideInterfacesJar(folder / "wide-10000.jar", 10000, 10);
    qv::test::writeMixedInterfacesJar(folder / "mixed-16000.jar", 16000, 1);
    qv::test::writeInterfaceChainJar(folder / "interfaces-900.jar", 900, 2000);
    return 0;
}
