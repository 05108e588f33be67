# A clean build (CI always starts clean, without ccache) spends most of its time on what every file
# shares: parsing the standard library, nlohmann/json, glm, GoogleTest and the engine's core headers,
# then instantiating and optimising the same inline templates once per file. Precompiled headers cut
# the first; unity batches (several sources compiled as one) cut the second.
# BAGCHECK_PCH=OFF BAGCHECK_UNITY=OFF builds every file on its own, which is how to check that each
# file includes what it uses.
option(BAGCHECK_PCH "Precompile the headers most files include" ON)
option(BAGCHECK_UNITY "Compile the libraries that allow it in batches of eight sources" ON)

set(BAGCHECK_PCH_STD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <filesystem> <fstream>
  <functional> <limits> <map> <memory> <optional> <ostream> <set> <sstream> <string>
  <string_view> <type_traits> <typeindex> <typeinfo> <unordered_map> <utility> <vector>)
# glm only through MathTypes.h, which sets its options first.
set(BAGCHECK_PCH_ENGINE
  <nlohmann/json.hpp>
  "${PROJECT_SOURCE_DIR}/engine/math/MathTypes.h"
  "${PROJECT_SOURCE_DIR}/engine/core/Log.h"
  "${PROJECT_SOURCE_DIR}/engine/core/Scene.h"
  "${PROJECT_SOURCE_DIR}/engine/content/FieldVisitor.h"
  "${PROJECT_SOURCE_DIR}/engine/content/TypeRegistry.h")
set(BAGCHECK_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# bagcheck_compile_fast(<target> [TESTS] [UNITY [ALONE <source>...]]): precompiles the engine's
# headers for <target>, and GoogleTest's with TESTS. UNITY compiles its sources in batches; only where
# they build clean, because a batch shares each file's anonymous namespace and statics with its
# neighbours. A source whose file-local names clash, or that warns only when batched, goes in ALONE
# (a path relative to the current source folder).
function(bagcheck_compile_fast target)
  cmake_parse_arguments(ARG "TESTS;UNITY" "" "ALONE" ${ARGN})
  if(BAGCHECK_PCH)
    set(headers ${BAGCHECK_PCH_STD} ${BAGCHECK_PCH_ENGINE})
    if(ARG_TESTS)
      list(APPEND headers ${BAGCHECK_PCH_TESTS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  if(BAGCHECK_UNITY AND ARG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(source ${ARG_ALONE})
      set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/${source}" TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
endfunction()

# On the page, code that runs once a day and never in a frame (content loading, type registration,
# reading the stored progress) is built for size: the module the page loads is smaller at no frame cost.
function(bagcheck_build_for_size)
  if(EMSCRIPTEN)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Oz" SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
