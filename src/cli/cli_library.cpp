#include "cli/cli_library.h"

#include <iostream>

#include "cli/cli_args.h"
#include "platform/utf8_path.h"

namespace qv::cli {
namespace {

// Why an element given with --class-path cannot be searched; empty when it can. A file
// taken for a jar or zip must hold one, perhaps after a stub (a launch script).
std::string unusableElement(const ClassPathElement& element)
{
    if (!element.error.empty())
        return element.error;
    if (element.kind != SourceKind::Zip || holdsZipArchive(element.path))
        return {};
    return utf8Of(element.path) + ": not a directory, JDK, runtime image, jmod, jar or zip";
}

}  // namespace

std::shared_ptr<ClassLibrary> openLibrary(const std::optional<std::string>& classPath)
{
    const auto warn = [](const std::string& line) { std::cerr << "quorvane-cli: warning: " << line << '\n'; };
    if (!classPath)
        return openUserClassLibrary(warn);
    std::vector<ClassPathElement> elements = parseClassPath(*classPath, JavaEnvironment::current());
    for (const ClassPathElement& element : elements)
        if (const std::string why = unusableElement(element); !why.empty() && !element.isJdkLibrary)
            throw UsageError("--class-path: " + why);
    return std::make_shared<ClassLibrary>(std::move(elements), warn);
}

}  // namespace qv::cli
