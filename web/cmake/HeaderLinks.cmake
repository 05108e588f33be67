# Debian's header-only libraries reach the Emscripten build through a folder of links to their own
# directories: adding /usr/include itself would put the host's libc headers before the sysroot's.
include_guard(GLOBAL)
set(BAGCHECK_HEADER_LINKS "${CMAKE_BINARY_DIR}/header-links")
file(MAKE_DIRECTORY "${BAGCHECK_HEADER_LINKS}")
foreach(name nlohmann glm stb)
  if(NOT IS_DIRECTORY "/usr/include/${name}")
    message(FATAL_ERROR "/usr/include/${name} is missing: scripts/setup installs the Debian package that holds it")
  endif()
  if(NOT EXISTS "${BAGCHECK_HEADER_LINKS}/${name}")
    file(CREATE_LINK "/usr/include/${name}" "${BAGCHECK_HEADER_LINKS}/${name}" SYMBOLIC)
  endif()
endforeach()
