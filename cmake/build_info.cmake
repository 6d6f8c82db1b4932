# The build's identity for `kestrova --version`: the project's version and, built from a git
# checkout, the commit. Written at build time, so a new commit needs no new configure step.
set(kestrova_build_info "${PROJECT_BINARY_DIR}/generated/build_info.cpp")
add_custom_target(kestrova_build_info
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DOUTPUT=${kestrova_build_info}"
          "-DVERSION=${PROJECT_VERSION}" -P "${PROJECT_SOURCE_DIR}/cmake/write_build_info.cmake"
  BYPRODUCTS "${kestrova_build_info}"
  COMMENT "Build info"
  VERBATIM)
target_sources(kestrova_app PRIVATE "${kestrova_build_info}")
add_dependencies(kestrova_app kestrova_build_info)
