# Build helpers shared by every layer.

# Compiler warnings for the project's own targets.
add_library(kestrova_warnings INTERFACE)
target_compile_options(kestrova_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(KESTROVA_WERROR)
  target_compile_options(kestrova_warnings INTERFACE -Werror)
endif()

# kestrova_layer(<target> [LINKS <targets>...])
# A library made of every .cpp below the calling folder. A layer without
# sources yet is an interface library, so the layers above can link to it.
function(kestrova_layer target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE kestrova_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# kestrova_test_suite(<target> <folder> LINKS <targets>... [SOURCES <files>...] [LABELS <labels>...]
#                     [TIMEOUT <seconds>] [TESTS <filter>])
# One GoogleTest executable made of every .cpp below <folder> and SOURCES; its tests carry
# LABELS (ctest -L / -LE select by them) and TIMEOUT in place of the preset's for long tests.
# TESTS (a --gtest_filter) keeps to some of its tests, leaving the others to kestrova_test_group.
function(kestrova_test_suite target folder)
  cmake_parse_arguments(ARG "" "TIMEOUT;TESTS" "LINKS;SOURCES;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} kestrova_test_support
                        GTest::gtest_main GTest::gmock kestrova_warnings)
  kestrova_test_group(${target} TESTS "${ARG_TESTS}" LABELS ${ARG_LABELS} TIMEOUT "${ARG_TIMEOUT}")
endfunction()

# kestrova_test_group(<target> TESTS <filter> [LABELS <labels>...] [TIMEOUT <seconds>])
# The tests of a kestrova_test_suite executable that match TESTS (a --gtest_filter; all when
# empty), with labels and a timeout of their own: one program can hold an everyday test and a
# long run.
function(kestrova_test_group target)
  cmake_parse_arguments(ARG "" "TIMEOUT;TESTS" "LABELS" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  set(properties ENVIRONMENT "KESTROVA_TEST=1")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT "${ARG_TIMEOUT}")
  endif()
  set(filter)
  if(ARG_TESTS)
    set(filter TEST_FILTER "${ARG_TESTS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 ${filter} PROPERTIES ${properties})
endfunction()
