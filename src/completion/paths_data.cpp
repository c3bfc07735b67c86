/*
 * Gives index-checked access to the built-in page table, which is held by reference and not
 * copied, returning each entry as a new string.
 */
#include "completion/paths_data.h"

#include <stdexcept>

namespace qv {

PathsData::PathsData() : paths(kPaths) {}

std::string PathsData::getString(int i) const
{
    // A negative index is rejected before the unsigned cast could wrap it into range.
    if (i < 0 || static_cast<std::size_t>(i) >= paths.size())
        throw std::out_of_range("PathsData::getString: index " + std::to_string(i) + " is outside 0.." +
                                std::to_string(paths.size() - 1));
    return std::string(paths[static_cast<std::size_t>(i)]);
}

}  // namespace qv
