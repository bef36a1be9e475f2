# korvane_add_module(<Name> DEPS <modules...> [REFLECTED] [LIBS <libs...>])
#
# One static library per engine or game module. Sources are Private/**/*.cpp,
# public headers are in Public/ (Private/ is also on the module's own include
# path). A REFLECTED module has its headers read by the header tool, which
# writes the reflection glue into the build folder before compiling. Every
# module gets its export marker <NAME>_API, empty: all modules link statically.
#
# Tests/**/*.cpp next to the module become one GoogleTest executable,
# <Name>Tests, registered with CTest.
function(korvane_add_module name)
  cmake_parse_arguments(ARG "REFLECTED" "" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/Private/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${dir}/Public" PRIVATE "${dir}/Private")
  string(TOUPPER "${name}_API" api_marker)
  target_compile_definitions(${name} PUBLIC "${api_marker}=")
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
  # Test-only reflected classes live in headers beside the tests.
  file(GLOB_RECURSE test_headers CONFIGURE_DEPENDS "${dir}/Tests/*.h")
  set(reflected_test_headers "")
  foreach(header IN LISTS test_headers)
    file(STRINGS "${header}" markers REGEX "GENERATED_BODY|UENUM\\(")
    if(markers)
      list(APPEND reflected_test_headers "${header}")
    endif()
  endforeach()
  if(reflected_test_headers)
    korvane_reflect_headers(${name}Tests "${dir}/Tests" "/Script/${name}Tests" ${reflected_test_headers})
  endif()
  gtest_discover_tests(${name}Tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()

set(KORVANE_HEADER_TOOL "${CMAKE_SOURCE_DIR}/Engine/Source/Programs/HeaderTool/HeaderTool.py")
set(KORVANE_HEADER_TOOL_DEPENDS
  "${KORVANE_HEADER_TOOL}" "${CMAKE_SOURCE_DIR}/Engine/Source/Programs/HeaderTool/HeaderParser.py")

# Runs the header tool over the headers of <target> found under <dir>, before
# compiling; the glue goes to the build folder and is never committed.
function(korvane_reflect_headers target dir package)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARGN})
  set(gen "${CMAKE_BINARY_DIR}/Generated/${target}")
  set(outputs "${gen}/${target}.gen.cpp")
  foreach(header IN LISTS headers)
    get_filename_component(base "${header}" NAME_WE)
    list(APPEND outputs "${gen}/${base}.generated.h")
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${Python3_EXECUTABLE}" "${KORVANE_HEADER_TOOL}" --module ${target} --package ${package}
            --root "${dir}" --output "${gen}" ${headers}
    DEPENDS ${KORVANE_HEADER_TOOL_DEPENDS} ${headers}
    COMMENT "Reflecting ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${gen}/${target}.gen.cpp")
  target_include_directories(${target} PUBLIC "${gen}")
endfunction()

function(korvane_reflect_module name)
  get_target_property(dir ${name} SOURCE_DIR)
  korvane_reflect_headers(${name} "${dir}" "/Script/${name}" "${dir}/Public/*.h" "${dir}/Private/*.h")
endfunction()

function(korvane_reflect_sources target dir)
  korvane_reflect_headers(${target} "${dir}" "/Script/${target}" "${dir}/*.h")
endfunction()
