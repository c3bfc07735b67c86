# What every Quorvane target is built with: C++20 without extensions, and the warnings.
# In a fuzz tree (QUORVANE_FUZZ) the code is instrumented for libFuzzer's coverage and
# checked by ASan and UBSan, which stop at the first finding; whatever links a library of
# that tree links the sanitizers' runtime with it.
set(QUORVANE_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
function(quorvane_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # A program's main thread gets the stack it has on Linux (8 MiB); Windows gives 2 MiB,
  # close to what linking the deepest class hierarchy the library accepts takes.
  get_target_property(kind ${target} TYPE)
  if(WIN32 AND kind STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -Wl,--stack,8388608)
  endif()
  if(QUORVANE_FUZZ)
    target_compile_options(${target} PRIVATE ${QUORVANE_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
    if(kind STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    else()
      target_link_options(${target} INTERFACE -fsanitize=address,undefined)
    endif()
  endif()
endfunction()

# A library of one folder of src/: its sources, the src/ root on its include path, and the
# libraries it may use, which are all the folders its files may include from.
function(quorvane_library target)
  cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
  add_library(${target} STATIC ${arg_SOURCES})
  quorvane_target_defaults(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_USES})
  # Recorded for the include check: the folder and the libraries it may use.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_LIBRARIES ${target})
  set_property(GLOBAL PROPERTY QUORVANE_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY QUORVANE_USES_${target} ${arg_USES})
endfunction()

# Writes the include rules the libraries state: for each folder of src/, the folders its
# files may include from (its own and those of the libraries it links), one line each:
# "folder: allowed allowed ...". Executables' folders (cli) may include from any library.
function(quorvane_write_include_rules file)
  get_property(libraries GLOBAL PROPERTY QUORVANE_LIBRARIES)
  set(lines "")
  foreach(library IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY QUORVANE_FOLDER_${library})
    get_property(uses GLOBAL PROPERTY QUORVANE_USES_${library})
    set(allowed ${folder})
    foreach(used IN LISTS uses)
      if(used IN_LIST libraries)
        get_property(used_folder GLOBAL PROPERTY QUORVANE_FOLDER_${used})
        list(APPEND allowed ${used_folder})
      endif()
    endforeach()
    list(JOIN allowed " " allowed_text)
    string(APPEND lines "${folder}: ${allowed_text}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# Gives every executable and library made in `directory` (tests, benchmarks, fuzzers) the
# same standard and warnings.
function(quorvane_directory_defaults directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY")
      quorvane_target_defaults(${target})
    endif()
  endforeach()
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    quorvane_directory_defaults(${child})
  endforeach()
endfunction()
