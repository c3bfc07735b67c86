#pragma once
// The Java sources the source reader's tests read (tests/javasource/fixtures), which seed
// its fuzz target too.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace qv::test {

inline std::string fixtureSource(const std::string& name)
{
    std::ifstream in(std::string(QV_JAVA_FIXTURES) + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qv::test
