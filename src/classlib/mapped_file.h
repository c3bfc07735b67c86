#pragma once
// A whole file mapped read-only into memory; unmapped when the object goes.

#include <filesystem>

#include "classlib/formats/byte_reader.h"
#include "platform/read_only_file.h"

namespace qv {

class MappedFile {
public:
    // Throws ClassLibraryError naming the file when it cannot be opened or mapped.
    explicit MappedFile(const std::filesystem::path& file);

    Bytes bytes() const { return region_.bytes(); }
    // Lets the kernel drop the pages of `range` from this process; a later read maps them
    // again from the page cache.
    void release(Bytes range) const { region_.release(range); }

private:
    MappedRegion region_;
};

}  // namespace qv
