# Stands in for Debian's package config under Emscripten: the same target, its headers through a link.
include("${CMAKE_CURRENT_LIST_DIR}/../HeaderLinks.cmake")
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BAGCHECK_HEADER_LINKS}")
endif()
