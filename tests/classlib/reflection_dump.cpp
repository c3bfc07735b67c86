/*
 * Turns the line output of ReflectionDump.java into maps keyed by binary name. It also derives the
 * C++ reader's view of the same class, and gives a sort used to compare both as multisets.
 */
#include "reflection_dump.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace qv::test {

ReflectionDump parseReflectionDump(const std::string& text)
{
    ReflectionDump dump;
    std::istringstream in(text);
    std::string line;
    // Points into dump.classes, whose map nodes stay put on later inserts. Lines that follow a "#
    // " header are appended here.
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line)) {
        if (line.starts_with("@home ")) {
            dump.javaHome = line.substr(6);
        } else if (line.starts_with("# ")) {
            // operator[] creates the entry, so a class with no public members still appears with
            // an empty list.
            current = &dump.classes[line.substr(2)];
        } else if (line.starts_with("! ")) {
            const auto blank = line.find(' ', 2);
            // "! name exception text": when there is no space after the name, substr with npos
            // takes the rest as the name and the exception is empty.
            dump.failures[line.substr(2, blank - 2)] = blank == std::string::npos ? "" : line.substr(blank + 1);
            // Lines after a failure are dropped until the next "# " header.
            current = nullptr;
        } else if (current) {
            current->push_back(line);
        }
    }
    return dump;
}

std::vector<std::string> reflectedTexts(ClassReflection& library, const std::string& name)
{
    const auto cls = library.forName(name);
    std::vector<std::string> texts;
    // Constructors come first, then methods, the same order the dump records.
    for (const auto& m : cls->getConstructors())
        texts.push_back(m.toString());
    for (const auto& m : cls->getMethods())
        texts.push_back(m.toString());
    return texts;
}

std::vector<std::string> sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace qv::test
