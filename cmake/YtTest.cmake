# yt_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <s>] [LABELS <l...>])
# Builds a Qt Test executable and registers it with CTest. Every test runs on the
# offscreen platform with its own HOME and XDG_CONFIG_HOME under the build tree,
# and knows the source tree through YT_SOURCE_DIR (schema, templates, fixtures).
# The embedded database engine keeps its lock files in a folder of the build tree:
# the system's one (/tmp/firebird) belongs to the firebird group, and only the
# tests' own processes open the tests' files. Leak checks are off: LeakSanitizer's
# thread tracer can crash at exit while the database client's threads run (seen
# with the client/server test), which fails a test that passed. With them on,
# only the client's own libraries reported leaks.
function(yt_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;YT_SOURCE_DIR=${CMAKE_SOURCE_DIR};YT_BINARY_DIR=${CMAKE_BINARY_DIR};FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/firebird-lock;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# yt_add_subdirs(<dir...>): adds each listed folder that has a CMakeLists.txt,
# so a folder can be filled in without touching its parent.
macro(yt_add_subdirs)
  foreach(d ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt")
      add_subdirectory(${d})
    endif()
  endforeach()
endmacro()
