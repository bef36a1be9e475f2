# korvane_add_module(<Name> DEPS <modules...> [REFLECTED] [LIBS <libs...>])
#
# One static library per engine or game module. Sources are Private/**/*.cpp,
# public headers are in Public/ (Private/ is also on the module's own include
# path). A REFLECTED module has its headers read by the header tool, which
# writes the reflection glue into the build folder before compiling.
#
# Tests/**/*.cpp next to the module become one GoogleTest executable,
# <Name>Tests, registered with CTest.
function(korvane_add_module name)
  cmake_parse_arguments(ARG "REFLECTED" "" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/Private/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${dir}/Public" PRIVATE "${dir}/Private")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  if(ARG_REFLECTED)
    korvane_reflect_module(${name})
  endif()
  korvane_add_module_tests(${name} "${dir}" ${ARG_TEST_LIBS})
endfunction()

function(korvane_add_module_tests name dir)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${dir}/Tests/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}Tests ${test_sources})
  target_include_directories(${name}Tests PRIVATE "${dir}/Private" "${dir}/Tests")
  # Whole-archive so that static registrants (modules, reflected classes) of
  # the module under test are linked even when no test names them directly.
  target_link_libraries(${name}Tests PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>" ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  if(EXISTS "${dir}/Tests/Headers")
    korvane_reflect_sources(${name}Tests "${dir}/Tests/Headers")
  endif()
  gtest_discover_tests(${name}Tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()

# Stubs until the header tool lands; the reflection issue fills these in.
if(NOT COMMAND korvane_reflect_module)
  function(korvane_reflect_module name)
  endfunction()
  function(korvane_reflect_sources target dir)
  endfunction()
endif()
