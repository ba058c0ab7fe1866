# The test programs' objects, included by the top-level CMakeLists.txt, which defines the
# batches among the game's libraries (tests/CMakeLists.txt makes the programs of them).
set(STRATA_TESTS_DIR ${CMAKE_SOURCE_DIR}/tests)

find_package(GTest REQUIRED)
# The local HTTP server of the tests of what the game sends.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Tests find the packaged data, their fixtures and the built game through these definitions.
set(STRATA_TEST_DEFS
  STRATA_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
  STRATA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
  STRATA_BINARY="$<TARGET_FILE:strata>")

add_library(strata_test_support STATIC ${STRATA_TESTS_DIR}/support/TestMain.cpp
  ${STRATA_TESTS_DIR}/support/LocalHttpServer.cpp)
target_link_libraries(strata_test_support PUBLIC strata_game GTest::gtest GTest::gmock)
# Only the server's own file sees the HTTP library's headers.
target_link_libraries(strata_test_support PRIVATE PkgConfig::HTTPLIB)
target_compile_definitions(strata_test_support PUBLIC ${STRATA_TEST_DEFS})
strata_warnings(strata_test_support)

# The tests check behaviour, not speed: in optimised builds they compile unoptimised, in about
# half the time of -O3 (the benchmarks compile at -O3, bench/CMakeLists.txt).
function(strata_test_flags target)
  strata_warnings(${target})
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
endfunction()

# The test programs are built with the same flags, so one precompiled header serves them all.
# A target of its own makes it, so that building one test program waits for no other.
if(STRATA_PCH)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tests/strata_test_pch.cpp CONTENT "")
  add_library(strata_test_pch STATIC ${CMAKE_BINARY_DIR}/tests/strata_test_pch.cpp)
  target_link_libraries(strata_test_pch PRIVATE strata_test_support)
  strata_test_flags(strata_test_pch)
  target_precompile_headers(strata_test_pch PRIVATE ${STRATA_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endif()

# A test program compiles its files in as few batches as it can: a batch compiles the templates
# its files use once, so a few large batches take a fifth less time than a batch per folder.
# The folders listed here, with what lies under them, are batches of their own, so that no
# batch runs much longer than the longest library job (a program's folder holds the rest of
# its files). In a batch, a file keeps the helper names that other files of it also use in a
# namespace of its own (docs/architecture.md).
# Each batch is an object library, defined where the top-level CMakeLists.txt calls
# strata_test_objects() with its folder: Ninja starts the jobs that are ready in build-file
# order, and the batches are among the longest jobs.
set(STRATA_TEST_BATCHES
  gamestate level/levelactions gamestate/commands frame level actors engine gamestate/models
  gamestate/models/levels ui app)

set(STRATA_TEST_PROGRAMS)
set(batches)
foreach(dir level actors engine gamestate app ui frame world look)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${STRATA_TESTS_DIR}/${dir}/*.cpp)
  if(found)
    list(APPEND STRATA_TEST_PROGRAMS ${dir})
    foreach(source IN LISTS found)
      get_filename_component(folder ${source} DIRECTORY)
      file(RELATIVE_PATH folder ${STRATA_TESTS_DIR} ${folder})
      # The longest listed folder that holds the file names its batch.
      set(batch ${dir})
      foreach(listed IN LISTS STRATA_TEST_BATCHES)
        string(LENGTH "${batch}" held)
        string(LENGTH "${listed}" length)
        if((folder STREQUAL listed OR folder MATCHES "^${listed}/") AND length GREATER held)
          set(batch ${listed})
        endif()
      endforeach()
      string(REPLACE "/" "_" batch ${batch})
      if(NOT DEFINED batch_${batch}_program)
        list(APPEND batches ${batch})
        set(batch_${batch}_program ${dir})
      endif()
      list(APPEND batch_${batch}_sources ${source})
    endforeach()
  endif()
endforeach()
# Defines the batches of the folders named, or with no folder every batch not yet defined; a
# macro, so that the programs' object lists stay global.
set(STRATA_TEST_BATCHES_LEFT ${batches})
macro(strata_test_objects)
  set(batches ${ARGN})
  list(TRANSFORM batches REPLACE "/" "_")
  if(NOT batches)
    set(batches ${STRATA_TEST_BATCHES_LEFT})
  endif()
  if(batches AND STRATA_TEST_BATCHES_LEFT)
    list(REMOVE_ITEM STRATA_TEST_BATCHES_LEFT ${batches})
  endif()
  foreach(batch IN LISTS batches)
    if(NOT DEFINED batch_${batch}_program)
      continue()
    endif()
    add_library(tests_${batch} OBJECT ${batch_${batch}_sources})
    # One batch for all its files.
    set_target_properties(tests_${batch} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
    target_link_libraries(tests_${batch} PRIVATE strata_test_support)
    strata_test_flags(tests_${batch})
    if(STRATA_PCH)
      target_precompile_headers(tests_${batch} REUSE_FROM strata_test_pch)
    endif()
    list(APPEND program_${batch_${batch}_program}_objects $<TARGET_OBJECTS:tests_${batch}>)
  endforeach()
endmacro()
