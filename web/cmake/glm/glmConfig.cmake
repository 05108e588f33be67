# Stands in for Debian's package config under Emscripten: the same target, its headers through a link.
# The same folder also holds the stb link the renderer's font code includes.
include("${CMAKE_CURRENT_LIST_DIR}/../HeaderLinks.cmake")
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BAGCHECK_HEADER_LINKS}")
endif()
