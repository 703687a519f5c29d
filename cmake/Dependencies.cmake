# Third-party libraries, all from Debian packages (scripts/setup.sh installs them); the browser
# build's are built from their Debian sources.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
else()
  find_package(Threads REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(PkgConfig REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(pugixml REQUIRED)
  find_package(CURL REQUIRED)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
endif()

# Fixtures of independent implementations live beside the repository; a checkout elsewhere names
# their folder with the QUORVEL_SHARED_TESTDATA environment variable.
if(DEFINED ENV{QUORVEL_SHARED_TESTDATA})
  get_filename_component(QUORVEL_SHARED_TESTDATA "$ENV{QUORVEL_SHARED_TESTDATA}" ABSOLUTE)
else()
  get_filename_component(QUORVEL_SHARED_TESTDATA "${PROJECT_SOURCE_DIR}/../shared/testdata" ABSOLUTE)
endif()
if(NOT EXISTS "${QUORVEL_SHARED_TESTDATA}")
  message(WARNING "shared test fixtures not found at ${QUORVEL_SHARED_TESTDATA}: the fixture tests will fail")
endif()
