set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Programs and modules stand side by side, as in an installed viewer.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

# File sizes and times have 64 bits on both word sizes, so that a date past 2038 keeps the zone of
# its own year. The libraries of a 32-bit system may have been built with 32-bit times: no `time_t`,
# nor a structure that holds one, may cross to them or to the viewer, only to the C library.
add_compile_definitions(_FILE_OFFSET_BITS=64 _TIME_BITS=64)

# A project that builds this one inside its own chooses the warnings, and whether they stop it.
if(PROJECT_IS_TOP_LEVEL)
  add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 sees overlapping copies in std::string's concatenation that cannot happen.
    add_compile_options(-Wno-restrict)
  endif()
endif()

# A project that builds this one inside its own needs neither, nor GoogleTest and Google Benchmark.
option(NETROVA_TESTS "Build the tests and the benchmarks" ${PROJECT_IS_TOP_LEVEL})
option(NETROVA_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(NETROVA_SANITIZE)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Lists the sources that match the patterns, and has the build notice when the list changes.
function(netrova_sources variable)
  file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Makes the target PkgConfig::<name>. The sysroot, if any, is put before its include folders here,
# because pkg-config garbles one whose path has a space.
function(netrova_package name)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${ARGN})
  list(TRANSFORM ${name}_INCLUDE_DIRS PREPEND "${CMAKE_SYSROOT}" OUTPUT_VARIABLE folders)
  set_property(TARGET PkgConfig::${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${folders})
endfunction()
