# How the build is made faster. None of it changes what is built or tested; scripts/build
# passes the options of a particular run (the CI sets them in ORVZQ_BUILD_OPTIONS).

# Unity build: each target's sources are compiled in batches, one translation unit a
# batch, so that the headers every file reads (the standard library, the platform layer,
# GoogleTest) are read once a batch. A source that cannot share a batch (its file-local
# names clash with another file's) is listed in cmake/UnityExclusions.cmake.
option(ORVZQ_UNITY_BUILD "Compile each target's sources in batches" ON)
set(ORVZQ_UNITY_BATCH_SIZE 8 CACHE STRING "Sources in one batch of the unity build")
if(ORVZQ_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORVZQ_UNITY_BATCH_SIZE})
endif()

# Debug information of the optimised build: empty keeps the build type's (-g), 0 to 3 set the level:
# 0 drops it, 1 keeps line tables only (enough for a backtrace). "types" keeps the line tables and
# the types and functions (what the one-definition check reads, tests/definiciones) but not where
# each variable lives from instruction to instruction, which costs the optimised build most of
# the time its debug information takes.
set(ORVZQ_DEBUG_INFO "" CACHE STRING "Debug information of RelWithDebInfo: empty, 0 to 3 or types")
if(ORVZQ_DEBUG_INFO MATCHES "^([0-3]|types)$")
  set(level "-g${ORVZQ_DEBUG_INFO}")
  if(ORVZQ_DEBUG_INFO STREQUAL "types")
    set(level "-g2 -fno-var-tracking")
  endif()
  foreach(language C CXX)
    string(REGEX REPLACE "(^| )-g[0-3]?( |$)" " ${level} " flags
           "${CMAKE_${language}_FLAGS_RELWITHDEBINFO}")
    set(CMAKE_${language}_FLAGS_RELWITHDEBINFO "${flags}")
  endforeach()
elseif(ORVZQ_DEBUG_INFO)
  message(FATAL_ERROR "ORVZQ_DEBUG_INFO must be empty, 0 to 3 or types, not ${ORVZQ_DEBUG_INFO}")
endif()

# The linker of executables and modules: mold or lld link the many test programs far
# faster than the default one. Empty keeps the compiler's default.
set(ORVZQ_LINKER "" CACHE STRING "Linker: empty (the compiler's default), mold or lld")
if(ORVZQ_LINKER)
  find_program(ORVZQ_LINKER_PROGRAM NAMES ${ORVZQ_LINKER} ld.${ORVZQ_LINKER} REQUIRED)
  add_link_options(-fuse-ld=${ORVZQ_LINKER})
endif()

# orvzq_unity_exclusions(): marks the sources listed in cmake/UnityExclusions.cmake so
# that they are compiled alone, in every folder that may build them. Called once every
# target exists.
function(orvzq_unity_exclusions)
  include(${CMAKE_SOURCE_DIR}/cmake/UnityExclusions.cmake)
  set(folders ${CMAKE_SOURCE_DIR})
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    list(APPEND pending ${children})
  endwhile()
  list(TRANSFORM ORVZQ_UNITY_EXCLUDED PREPEND ${CMAKE_SOURCE_DIR}/)
  foreach(folder IN LISTS folders)
    set_source_files_properties(${ORVZQ_UNITY_EXCLUDED} DIRECTORY ${folder}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# Optimisation of the test programs' own sources: they only drive the code under test, which
# keeps the build's optimisation (the sanitizer builds' too). Empty keeps the build's level.
set(ORVZQ_TEST_OPTIMIZATION "" CACHE STRING "-O level of the test programs' own sources: empty, 0 to 3 or g")
if(ORVZQ_TEST_OPTIMIZATION AND NOT ORVZQ_TEST_OPTIMIZATION MATCHES "^[0-3g]$")
  message(FATAL_ERROR "ORVZQ_TEST_OPTIMIZATION must be empty, 0 to 3 or g")
endif()
# orvzq_test_optimization(<target>): applies ORVZQ_TEST_OPTIMIZATION to a test program.
function(orvzq_test_optimization target)
  if(NOT ORVZQ_TEST_OPTIMIZATION STREQUAL "")
    target_compile_options(${target} PRIVATE -O${ORVZQ_TEST_OPTIMIZATION})
  endif()
endfunction()

# Precompiled test framework: GoogleTest and GoogleMock take most of the time of compiling a
# test source at -O0, so their headers are compiled once, in one precompiled header that
# every test program reuses (orvzq_test_framework_pch). The test sources read them first.
option(ORVZQ_TEST_PCH "Precompile the test framework's headers once for every test program" ON)
# orvzq_test_framework_pch(<target>): a test program takes the shared precompiled header.
function(orvzq_test_framework_pch target)
  if(NOT ORVZQ_TEST_PCH)
    return()
  endif()
  if(NOT TARGET orvzq_test_framework)
    # The header's own program: built with a test program's options, so that its header
    # is valid in each of them.
    set(source ${CMAKE_BINARY_DIR}/orvzq_test_framework.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(orvzq_test_framework EXCLUDE_FROM_ALL ${source})
    target_link_libraries(orvzq_test_framework PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(orvzq_test_framework PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    orvzq_test_optimization(orvzq_test_framework)
  endif()
  target_precompile_headers(${target} REUSE_FROM orvzq_test_framework)
endfunction()
