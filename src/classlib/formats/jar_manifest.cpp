/*
 * Parses a manifest's text in two passes. The first splits the text into lines, joins continuation
 * lines to the line before them, and groups the lines into sections at empty lines. The second
 * splits each line at its first colon: from the main section it takes Multi-Release, Sealed and
 * Class-Path, and from each later section its Name, Sealed and any "-Digest" attributes.
 * signatureFiles pairs .SF entries with signature blocks by base name, seals looks a package up
 * among the recorded sections, and classPathUrlToPath turns a Class-Path entry into a relative
 * path. All comparisons of names, extensions and the value "true" ignore ASCII case.
 */
#include "classlib/formats/jar_manifest.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "base/text_rules.h"

namespace qv {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Each char is converted to unsigned char before std::tolower, because passing a negative char
    // value other than EOF is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string upperCaseAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Only spaces and tabs are trimmed; CR and LF never reach here because line splitting removes
// them.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

JarManifest parseJarManifest(std::string_view text)
{
    // Each section's lines, continuations joined.
    std::vector<std::vector<std::string>> sections(1);
    while (!text.empty()) {
        // find_first_of returns npos when no line break remains, and std::min turns that into the
        // text's size, so the last line needs no terminator.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        std::size_t next = end;  // past the line's end: CR, LF or CR LF
        // A CR LF pair counts as one break, and a lone CR or a lone LF also ends a line; so
        // "a\r\n\r\nb" gives the line "a", then an empty line, then "b".
        if (next < text.size() && text[next] == '\r')
            ++next;
        if (next < text.size() && text[next] == '\n')
            ++next;
        text.remove_prefix(next);
        // A new section starts only after a section that has lines, so leading or repeated blank
        // lines make no empty sections, and sections.front() stays the main section.
        if (line.empty()) {
            if (!sections.back().empty())
                sections.emplace_back();
        } else if (line.front() == ' ' && !sections.back().empty()) {
            // Exactly one leading space is dropped. A space-led line that opens a section has no
            // line to continue, so it is kept as a line of its own.
            sections.back().back().append(line.substr(1));
        } else {
            sections.back().emplace_back(line);
        }
    }
    // Each line split once into its attribute's name and its trimmed value.
    struct Attribute {
        std::string_view name, value;
        bool is(std::string_view wanted) const { return equalsIgnoringCase(name, wanted); }
    };
    // The line is split at the first colon, so a value may itself contain colons; the name is not
    // trimmed, and a line without a colon is ignored. The views point into the strings in
    // sections, which live until the function returns.
    const auto split = [](const std::string& line) -> std::optional<Attribute> {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        return Attribute{std::string_view(line).substr(0, colon), trimmed(std::string_view(line).substr(colon + 1))};
    };
    constexpr std::string_view kDigestSuffix = "-Digest";
    JarManifest manifest;
    for (const std::string& line : sections.front()) {
        const auto attribute = split(line);
        if (!attribute)
            continue;
        // A repeated Multi-Release or Sealed line overrides the earlier one, while repeated
        // Class-Path lines accumulate their entries.
        if (attribute->is("Multi-Release")) {
            manifest.multiRelease = equalsIgnoringCase(attribute->value, "true");
        } else if (attribute->is("Sealed")) {
            manifest.sealed = equalsIgnoringCase(attribute->value, "true");
        } else if (attribute->is("Class-Path")) {
            const std::string_view list = attribute->value;
            std::size_t start = 0;
            // Example: for "a.jar  lib/b.jar", the scan takes "a.jar" (0 to 5), skips the empty
            // run at 6, then takes "lib/b.jar" up to the end. Runs of spaces therefore add no
            // empty entries.
            while (start < list.size()) {
                const std::size_t stop = std::min(list.find(' ', start), list.size());
                if (stop > start)
                    manifest.classPath.emplace_back(list.substr(start, stop - start));
                start = stop + 1;
            }
        }
    }
    for (std::size_t i = 1; i < sections.size(); ++i) {
        std::optional<std::string_view> name, sealed;
        std::vector<std::pair<std::string, std::string>> digests;
        for (const std::string& line : sections[i]) {
            const auto attribute = split(line);
            if (!attribute)
                continue;
            const std::string_view key = attribute->name;
            if (attribute->is("Name")) {
                name = attribute->value;
            } else if (attribute->is("Sealed")) {
                sealed = attribute->value;
            } else if (key.size() > kDigestSuffix.size() &&
                       equalsIgnoringCase(key.substr(key.size() - kDigestSuffix.size()), kDigestSuffix)) {
                digests.emplace_back(upperCaseAscii(key.substr(0, key.size() - kDigestSuffix.size())),
                                     std::string(attribute->value));
            }
        }
        // A section without a Name is dropped entirely, digests included.
        if (!name)
            continue;
        manifest.sectionNames.emplace_back(*name);
        if (sealed)
            manifest.sealedSections.emplace_back(std::string(*name), equalsIgnoringCase(*sealed, "true"));
        if (!digests.empty())
            manifest.entryDigests[std::string(*name)] = std::move(digests);
    }
    return manifest;
}

std::vector<std::string> signatureFiles(const std::vector<std::string>& metaInfNames)
{
    // The base names (upper-cased) that have a signature block.
    std::set<std::string> blocks;
    for (const std::string& name : metaInfNames) {
        const std::string upper = upperCaseAscii(name);
        // Only the last dot starts the extension, so "A.B.RSA" gives the base "A.B".
        const std::size_t dot = upper.rfind('.');
        if (dot == std::string::npos)
            continue;
        const std::string_view extension = std::string_view(upper).substr(dot);
        if (extension == ".RSA" || extension == ".DSA" || extension == ".EC")
            blocks.insert(upper.substr(0, dot));
    }
    std::vector<std::string> files;
    for (const std::string& name : metaInfNames) {
        const std::size_t dot = name.rfind('.');
        // The returned names keep their original case and their order in metaInfNames.
        if (dot != std::string::npos && equalsIgnoringCase(std::string_view(name).substr(dot), ".SF") &&
            blocks.contains(upperCaseAscii(std::string_view(name).substr(0, dot))))
            files.push_back(name);
    }
    return files;
}

// Only a section named exactly the package plus a trailing slash matches: "p/q" matches "p/q/" but
// not "p/q/r/". The first such section decides, and otherwise the main section's flag applies.
bool JarManifest::seals(std::string_view packagePath) const
{
    for (const auto& [name, value] : sealedSections)
        if (name.size() == packagePath.size() + 1 && name.starts_with(packagePath) && name.back() == '/')
            return value;
    return sealed;
}

std::string classPathUrlToPath(std::string_view url)
{
    // A scheme is letters, digits, '+', '-' or '.' before a ':' that comes before any '/'.
    const std::size_t colon = url.find(':');
    const std::size_t slash = url.find('/');
    // A prefix counts as a scheme only when it has at least two characters, so "C:/lib/a.jar" is
    // treated as a path, not as a URL with scheme "C". The characters before the colon are not
    // checked.
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash) && colon > 1) {
        if (!equalsIgnoringCase(url.substr(0, colon), "file"))
            return {};
        url.remove_prefix(colon + 1);
        if (url.starts_with("//"))  // file://host/path: only the local host's
            url.remove_prefix(std::min(url.find('/', 2), url.size()));
    }
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        // A '%' is decoded only when two hex digits follow it, so "a%20b" gives "a b" while "a%2"
        // keeps its '%'. The decoded byte may be any value, including '/' or NUL.
        if (url[i] == '%' && i + 2 < url.size() && hexDigitValue(url[i + 1]) >= 0 && hexDigitValue(url[i + 2]) >= 0) {
            path += static_cast<char>(hexDigitValue(url[i + 1]) * 16 + hexDigitValue(url[i + 2]));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

}  // namespace qv
