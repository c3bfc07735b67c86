/*
 * Runs the shared output loop of the class-listing subcommands. Each name's look-up name comes
 * from the block and goes through withClass, which turns a missing class or a broken library into
 * a ClassOutcome instead of an exception. The loop prints the not-found line or the problem, then
 * folds every outcome's status into one exit value.
 */
#include "cli/class_blocks.h"

#include <iostream>

#include "cli/exit_status.h"

namespace qv::cli {

int runClassBlocks(const std::vector<std::string>& names, ClassReflection& library, const ClassBlock& block)
{
    const bool headers = names.size() > 1;
    ExitStatus status;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // The header is printed even when lookupName then skips the name.
        if (headers)
            std::cout << "# " << names[index] << '\n';
        const std::optional<std::string> lookedUp = block.lookupName(index);
        if (!lookedUp)
            continue;
        const std::string& className = *lookedUp;
        const ClassOutcome outcome = withClass(library, className, [&](const ReflectedClass& found) {
            return block.write(found, index);
        });
        if (outcome.notFound)
            std::cout << "Class not found : " << className << '\n';
        if (!outcome.problem.empty()) {
            // Standard output is flushed first, so the error line keeps its place among the blocks
            // when both streams share a terminal.
            std::cout.flush();
            std::cerr << "quorvane-cli: " << outcome.problem << '\n';
        }
        status.add(outcome.status);
    }
    std::cout.flush();
    return status.value();
}

ClassOutcome withClass(ClassReflection& library, const std::string& className,
                       const std::function<int(const ReflectedClass&)>& use)
{
    try {
        // A ClassLibraryError thrown inside `use` is caught here as well as one thrown by the
        // look-up.
        return {use(*library.forName(className)), false, {}};
    } catch (const ClassNotFoundError& e) {
        return {ExitStatus::kNotFound, true, e.reason()};
    } catch (const ClassLibraryError& e) {
        return {ExitStatus::kBrokenLibrary, false, e.what()};
    }
}

}  // namespace qv::cli
