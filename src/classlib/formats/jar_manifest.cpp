#include "classlib/formats/jar_manifest.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace qv {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

JarManifest parseJarManifest(std::string_view text)
{
    // Each section's lines, continuations joined.
    std::vector<std::vector<std::string>> sections(1);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        std::size_t next = end;  // past the line's end: CR, LF or CR LF
        if (next < text.size() && text[next] == '\r')
            ++next;
        if (next < text.size() && text[next] == '\n')
            ++next;
        text.remove_prefix(next);
        if (line.empty()) {
            if (!sections.back().empty())
                sections.emplace_back();
        } else if (line.front() == ' ' && !sections.back().empty()) {
            sections.back().back().append(line.substr(1));
        } else {
            sections.back().emplace_back(line);
        }
    }
    const auto attribute = [](const std::string& line, std::string_view wanted) -> std::optional<std::string_view> {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || !equalsIgnoringCase(std::string_view(line).substr(0, colon), wanted))
            return std::nullopt;
        return trimmed(std::string_view(line).substr(colon + 1));
    };
    JarManifest manifest;
    for (const std::string& line : sections.front()) {
        if (const auto value = attribute(line, "Multi-Release")) {
            manifest.multiRelease = equalsIgnoringCase(*value, "true");
        } else if (const auto sealed = attribute(line, "Sealed")) {
            manifest.sealed = equalsIgnoringCase(*sealed, "true");
        } else if (const auto list = attribute(line, "Class-Path")) {
            std::size_t start = 0;
            while (start < list->size()) {
                const std::size_t stop = std::min(list->find(' ', start), list->size());
                if (stop > start)
                    manifest.classPath.emplace_back(list->substr(start, stop - start));
                start = stop + 1;
            }
        }
    }
    for (std::size_t i = 1; i < sections.size(); ++i) {
        std::optional<std::string_view> name, sealed;
        std::vector<std::pair<std::string, std::string>> digests;
        for (const std::string& line : sections[i]) {
            const std::size_t colon = line.find(':');
            const std::string_view key = std::string_view(line).substr(0, std::min(colon, line.size()));
            if (const auto value = attribute(line, "Name")) {
                name = value;
            } else if (const auto value = attribute(line, "Sealed")) {
                sealed = value;
            } else if (colon != std::string::npos && key.size() > 7 &&
                       equalsIgnoringCase(key.substr(key.size() - 7), "-Digest")) {
                std::string algorithm(key.substr(0, key.size() - 7));
                for (char& c : algorithm)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                digests.emplace_back(std::move(algorithm), std::string(trimmed(std::string_view(line).substr(colon + 1))));
            }
        }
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
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash) && colon > 1) {
        if (!equalsIgnoringCase(url.substr(0, colon), "file"))
            return {};
        url.remove_prefix(colon + 1);
        if (url.starts_with("//"))  // file://host/path: only the local host's
            url.remove_prefix(std::min(url.find('/', 2), url.size()));
    }
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 && hexValue(url[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

}  // namespace qv
