# What every Quorvane target is built with: C++20 without extensions, and the warnings.
function(quorvane_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A library of one folder of src/: its sources, the src/ root on its include path, and the
# libraries it may use, which are all the folders its files may include from.
function(quorvane_library target)
  cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
  add_library(${target} STATIC ${arg_SOURCES})
  quorvane_target_defaults(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_USES})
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
