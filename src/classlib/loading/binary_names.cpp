/*
 * Checks and splits class names in the dotted form Class.forName takes: arrayElement unwraps an
 * array name to its element, isPlausibleBinaryName screens out names no class can have, and
 * simpleNamesOf splits a nested name at its dots, with bounds on dimensions, length and nesting.
 */
#include "classlib/loading/binary_names.h"

#include <algorithm>

#include "classlib/loading/class_graph.h"  // kMaxNestingLevels

namespace qv {

std::optional<std::string> arrayElement(std::string_view name)
{
    std::size_t dims = 0;
    while (dims < name.size() && name[dims] == '[')
        ++dims;
    // A name with no brackets, with more than 255, or with nothing after them ("[[") is no array
    // name.
    if (dims == 0 || dims > 255 || dims == name.size())
        return std::nullopt;
    const std::string_view element = name.substr(dims);
    if (element.size() == 1 && std::string_view("ZBCSIJFD").find(element[0]) != std::string_view::npos)
        return std::string(element);
    // "[Ljava.lang.String;" gives java.lang.String; "[L;" is too short to name a class.
    if (element.size() > 2 && element.front() == 'L' && element.back() == ';')
        return std::string(element.substr(1, element.size() - 2));
    return std::nullopt;
}

bool isPlausibleBinaryName(std::string_view name)
{
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    return name.find_first_of("/[;") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::vector<std::string_view> simpleNamesOf(std::string_view name)
{
    std::vector<std::string_view> parts;
    if (name.size() > kMaxClassNameBytes)
        return parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view part = name.substr(start, dot - start);
        // "Map..Entry" or "Map$Entry" gives none. The count check runs before the push, so at most
        // kMaxNestingLevels parts are taken.
        if (part.empty() || part.find_first_of("/$[;") != std::string_view::npos || parts.size() == kMaxNestingLevels)
            return {};
        parts.push_back(part);
        if (dot == name.size())
            return parts;
        start = dot + 1;
    }
}

}  // namespace qv
