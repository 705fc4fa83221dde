# Helpers shared by the folder CMake files.

# orvzq_library(<folder> [DEPENDS libs...]): the static library orvzq_<name> made of
# every .cpp directly inside the folder; the repository root is the include root,
# so headers are included as "core/VectorBloques.h".
function(orvzq_library folder)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS" ${ARGN})
  if(ARG_NAME)
    set(name ${ARG_NAME})
  else()
    string(REPLACE "/" "_" name ${folder})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  if(sources)
    add_library(orvzq_${name} STATIC ${sources} ${headers})
    target_include_directories(orvzq_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(orvzq_${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(orvzq_${name} INTERFACE ${headers})
    target_include_directories(orvzq_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(orvzq_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# orvzq_test(<folder> LABEL <label> DEPENDS libs... [OWN_MAIN]): one GoogleTest
# executable test_<folder> made of every .cpp in tests/<folder>, registered with
# CTest. GoogleTest's own main is linked unless the folder brings its own (OWN_MAIN).
function(orvzq_test folder)
  cmake_parse_arguments(ARG "OWN_MAIN" "LABEL;NAME" "DEPENDS" ${ARGN})
  if(ARG_NAME)
    set(name ${ARG_NAME})
  else()
    string(REPLACE "/" "_" name ${folder})
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} orvzq_test_support GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(test_${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(test_${name} PRIVATE
    ORVZQ_BIN_DIR="${ORVZQ_BIN_DIR}" ORVZQ_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_dependencies(test_${name} orvzq_resources)
  orvzq_test_optimization(test_${name})
  gtest_discover_tests(test_${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
