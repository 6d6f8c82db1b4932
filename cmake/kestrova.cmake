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
#                     [TIMEOUT <seconds>])
# One GoogleTest executable made of every .cpp below <folder> and SOURCES; its tests carry
# LABELS (ctest -L / -LE select by them) and TIMEOUT in place of the preset's for long tests.
function(kestrova_test_suite target folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LINKS;SOURCES;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} kestrova_test_support
                        GTest::gtest_main GTest::gmock kestrova_warnings)
  set(properties ENVIRONMENT "KESTROVA_TEST=1")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT "${ARG_TIMEOUT}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()
