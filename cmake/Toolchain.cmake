# Compiler and linker settings shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM AND NOT EMSCRIPTEN)
  add_link_options(-fuse-ld=lld)
endif()

if(EMSCRIPTEN)
  # Emscripten turns exceptions off unless every unit, and the link, asks for them: a throw would
  # abort the page.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # The experimental coroutine header of libc++ 13 (platform/compat/Coroutine.h) is meant.
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # False positives in GCC 12's inlined std::string/vector code.
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()

if(QUORVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
  endif()
  # Every library gets coverage instrumentation; the fuzz executables add libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
