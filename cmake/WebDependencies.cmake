# The browser build's third-party libraries: static emscripten builds in the prefix that
# scripts/web-deps.sh makes from Debian's source packages (header-only ones copied from their
# Debian packages), under the target names the desktop's packages give.
if(NOT QUORVEL_WEB_PREFIX)
  message(FATAL_ERROR "QUORVEL_WEB_PREFIX must name the prefix of scripts/web-deps.sh")
endif()
set(web_include "${QUORVEL_WEB_PREFIX}/include")
set(web_lib "${QUORVEL_WEB_PREFIX}/lib")

function(quorvel_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES;LINKS" ${ARGN})
  if(ARG_FILES)
    list(POP_FRONT ARG_FILES first)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${first}")
    foreach(file ${ARG_FILES})
      list(APPEND ARG_LINKS "${web_lib}/${file}")
    endforeach()
  else()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LINKS}")
endfunction()

# No threads: the page's server would have to send the cross-origin isolation headers.
quorvel_web_library(Threads::Threads)
quorvel_web_library(ZLIB::ZLIB FILES libz.a INCLUDES "${web_include}")
quorvel_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES "${web_include}")
quorvel_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
quorvel_web_library(pugixml::pugixml FILES libpugixml.a INCLUDES "${web_include}")
quorvel_web_library(PkgConfig::LIBZIP FILES libzip.a INCLUDES "${web_include}" LINKS ZLIB::ZLIB)
quorvel_web_library(Stb::stb FILES libstb.a INCLUDES "${web_include}")
quorvel_web_library(TinyGLTF::TinyGLTF FILES libtinygltf.a INCLUDES "${web_include}" LINKS Stb::stb)
quorvel_web_library(Freetype::Freetype FILES libfreetype.a libpng16.a INCLUDES "${web_include}/freetype2" LINKS ZLIB::ZLIB)
# SDL's own headers before the emscripten sysroot's SDL 1 ones.
quorvel_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES "${web_include}/SDL2;${web_include}")
