# The browser build (Emscripten): the libraries come from a prefix made by
# tools/web/deps.sh (VOLLEY_WEB_PREFIX), as imported targets of the same names the native
# build finds; the page itself is made by web/CMakeLists.txt.
if(NOT VOLLEY_WEB_PREFIX)
  message(FATAL_ERROR "VOLLEY_WEB_PREFIX: the libraries' prefix made by tools/web/deps.sh")
endif()
set(web_include "${VOLLEY_WEB_PREFIX}/include")

# volley_web_library(TARGET LIBRARY-FILE [LINKED...])
function(volley_web_library target file)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2"
    INTERFACE_LINK_LIBRARIES "${VOLLEY_WEB_PREFIX}/lib/${file};${ARGN}")
endfunction()

volley_web_library(SDL2::SDL2 libSDL2.a)
volley_web_library(freetype libfreetype.a)
volley_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 freetype)
volley_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
volley_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
volley_web_library(box2d::box2d libbox2d.a)
volley_web_library(SQLite::SQLite3 libsqlite3.a)
foreach(header_only nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${header_only} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${header_only} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endforeach()
# No font configuration in a page: the fonts ship with it (platform/sdl/FontSearch.cpp).
add_library(Fontconfig::Fontconfig INTERFACE IMPORTED GLOBAL)
# One thread: the sound clips are made on the main thread (platform/audio/ClipMaker.cpp).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions as the library code (JSON parsing) expects them, in WebAssembly's own form;
# no contraction into fused multiply-adds, as in every build of the game.
# The standard library of this Emscripten lacks <coroutine> and the floating-point
# to_chars/from_chars: platform/web/compat fills both in.
add_compile_options(-fwasm-exceptions -ffp-contract=off)
# Functions kept for the x86 vector paths are unused here; the native builds judge them.
add_compile_options(-Wno-unused-function -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/platform/web/compat")
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/compat/FloatCharConv.h")
