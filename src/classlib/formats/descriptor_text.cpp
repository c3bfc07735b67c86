/*
 * Checks field and method descriptors and turns them into the type names reflection prints.
 * fieldTypeLength is the single parser: it measures one field type at a position, and
 * isFieldDescriptor and splitMethodDescriptor accept a descriptor only when measured types cover
 * it exactly. The printing functions reuse that length to step from type to type, with
 * appendDotted changing "/" to "."; parameterDescriptors instead splits by shape alone and checks
 * nothing.
 */
#include "classlib/formats/descriptor_text.h"

#include <algorithm>
#include <string>

#include "classlib/formats/byte_reader.h"

namespace qv {
namespace {

// More leading "[" than this makes fieldTypeLength return 0.
constexpr std::size_t kMaxArrayDimensions = 255;

const char* primitiveName(char c)
{
    switch (c) {
    case 'B': return "byte";
    case 'C': return "char";
    case 'D': return "double";
    case 'F': return "float";
    case 'I': return "int";
    case 'J': return "long";
    case 'S': return "short";
    case 'Z': return "boolean";
    case 'V': return "void";
    default: return nullptr;
    }
}

// Length of the field type at `at`, or 0 when there is none well formed. `allowVoid`
// admits "V", which only a return type may be.
std::size_t fieldTypeLength(std::string_view d, std::size_t at, bool allowVoid)
{
    std::size_t i = at;
    while (i < d.size() && d[i] == '[')
        ++i;
    // For "[[I" at 0, i stops at 2, so dimensions is 2 and the result is 3.
    const std::size_t dimensions = i - at;
    if (dimensions > kMaxArrayDimensions || i == d.size())
        return 0;
    const char c = d[i];
    if (c == 'L') {
        const std::size_t end = d.find(';', i + 1);
        // "L;" has an empty class name and is rejected.
        if (end == std::string_view::npos || end == i + 1)
            return 0;
        // For "Ljava/lang/String;" at 0, end is 17 and the length 18.
        return isInternalClassName(d.substr(i + 1, end - i - 1)) ? end + 1 - at : 0;
    }
    // Void is allowed only as a plain return type, so "[V" is rejected.
    if (c == 'V' && (!allowVoid || dimensions > 0))
        return 0;
    return primitiveName(c) ? i + 1 - at : 0;
}

void appendDotted(std::string& out, std::string_view internalName)
{
    const std::size_t start = out.size();
    out += internalName;
    // Only the newly appended part is rewritten; earlier text in `out` keeps its slashes.
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '/', '.');
}

}  // namespace

bool isInternalClassName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    // One pass: every descriptor a class file holds comes through here.
    char previous = 0;
    for (const char c : name) {
        // "java//util" fails at its second slash, while "a/b" passes.
        if (c == '.' || c == ';' || c == '[' || (c == '/' && previous == '/'))
            return false;
        previous = c;
    }
    return true;
}

bool isFieldDescriptor(std::string_view descriptor)
{
    return !descriptor.empty() && fieldTypeLength(descriptor, 0, false) == descriptor.size();
}

std::optional<MethodDescriptorSplit> splitMethodDescriptor(std::string_view d)
{
    if (d.empty() || d.front() != '(')
        return std::nullopt;
    std::size_t i = 1;
    // Parameters never allow void. For "(I[J)V": "I" at 1, "[J" at 2, ")" at 4, so parametersEnd
    // is 5 and the return "V" ends the text at 6.
    while (i < d.size() && d[i] != ')') {
        const std::size_t length = fieldTypeLength(d, i, false);
        if (length == 0)
            return std::nullopt;
        i += length;
    }
    // No ")" closes the parameters.
    if (i == d.size())
        return std::nullopt;
    const std::size_t parametersEnd = i + 1;
    const std::size_t returnLength = fieldTypeLength(d, parametersEnd, true);
    if (returnLength == 0 || parametersEnd + returnLength != d.size())
        return std::nullopt;
    return MethodDescriptorSplit{parametersEnd};
}

std::size_t appendTypeName(std::string& out, std::string_view d)
{
    const std::size_t length = fieldTypeLength(d, 0, true);
    if (length == 0)
        throw FormatError("malformed type descriptor \"" + std::string(d) + "\"");
    std::size_t i = 0;
    // The length check above guarantees that a letter follows the "[" run.
    while (d[i] == '[')
        ++i;
    const std::size_t dimensions = i;
    // Drops the leading "L" and the trailing ";".
    if (d[i] == 'L')
        appendDotted(out, d.substr(i + 1, length - i - 2));
    else
        out += primitiveName(d[i]);
    for (std::size_t n = 0; n < dimensions; ++n)
        out += "[]";
    return length;
}

void appendParameterList(std::string& out, std::string_view parameters)
{
    out += '(';
    // Starts past "("; any malformed type makes appendTypeName throw.
    std::size_t i = 1;
    bool first = true;
    while (i < parameters.size() && parameters[i] != ')') {
        if (!first)
            out += ',';
        first = false;
        i += appendTypeName(out, parameters.substr(i));
    }
    out += ')';
}

void appendClassName(std::string& out, std::string_view internalName)
{
    // A class constant naming an array holds a whole descriptor; anything else is a plain internal
    // name.
    if (!internalName.empty() && internalName.front() == '[' && fieldTypeLength(internalName, 0, false) == internalName.size())
        appendTypeName(out, internalName);
    else
        appendDotted(out, internalName);
}

std::string className(std::string_view internalName)
{
    std::string out;
    appendClassName(out, internalName);
    return out;
}

std::vector<std::string_view> parameterDescriptors(std::string_view parameters)
{
    // Stripping the parentheses only when both are present lets a bare parameter part pass through
    // too.
    if (parameters.size() >= 2 && parameters.front() == '(' && parameters.back() == ')')
        parameters = parameters.substr(1, parameters.size() - 2);
    std::vector<std::string_view> types;
    for (std::size_t at = 0; at < parameters.size();) {
        std::size_t end = at;
        while (end < parameters.size() && parameters[end] == '[')
            ++end;
        if (end < parameters.size() && parameters[end] == 'L') {
            const std::size_t semicolon = parameters.find(';', end);
            // Without a ";" the rest of the text is taken as one type.
            end = semicolon == std::string_view::npos ? parameters.size() : semicolon + 1;
        } else {
            // A primitive is one letter; the min keeps trailing "[" characters from reaching past
            // the end.
            end = std::min(end + 1, parameters.size());
        }
        types.push_back(parameters.substr(at, end - at));
        at = end;
    }
    return types;
}

}  // namespace qv
