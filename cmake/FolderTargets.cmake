# One library per source folder. Sources are globbed so that adding a file needs no CMake edit.
#   quorvel_folder_library(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#                          [EXCLUDE_DIRS <sub-folders that are libraries of their own>]
#                          [DESKTOP_ONLY <files that the browser build replaces>])
# is called from the folder's own CMakeLists.txt; the target is an INTERFACE library while the
# folder has no .cpp file yet. A sub-folder named web/ holds the browser build's versions of the
# DESKTOP_ONLY files (the same declarations, other implementations): only the web build compiles it.
function(quorvel_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE_DIRS;DESKTOP_ONLY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE_DIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(EMSCRIPTEN)
    foreach(file ${ARG_DESKTOP_ONLY})
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(.*/)?web/")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(quorvel::${target} ALIAS ${target})
endfunction()

# One test executable per test folder, every *.cpp in it, registered with CTest.
#   quorvel_folder_tests(<name> DEPS <targets...>)
function(quorvel_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} quorvel_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    QUORVEL_SHARED_TESTDATA="${QUORVEL_SHARED_TESTDATA}"
    QUORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()
