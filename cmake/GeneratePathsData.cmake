# Turns the list of v1.2 API page paths (one a line) into a C++ table.
# Run as: cmake -DINPUT=<list> -DOUTPUT=<cpp> -P GeneratePathsData.cmake
file(STRINGS "${INPUT}" pages)
list(LENGTH pages count)
set(body "")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "^[A-Za-z0-9_./]+$")
    message(FATAL_ERROR "${INPUT}: unexpected characters in \"${page}\"")
  endif()
  string(APPEND body "    \"${page}\",\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from jdk12-api-pages.txt by cmake/GeneratePathsData.cmake; do not edit.
#include \"completion/paths_table.h\"

namespace qv {

// The list must hold exactly the table's number of pages.
static_assert(${count} == kPathCount, \"jdk12-api-pages.txt does not hold kPathCount page paths\");

const std::array<std::string_view, kPathCount> kPaths = {
${body}};

}  // namespace qv
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
