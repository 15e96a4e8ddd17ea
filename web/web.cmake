# The browser build (emscripten), included by the top CMakeLists.txt in place of the
# desktop one. scripts/build-web runs it with the libraries it built from Debian's
# sources installed under PINFALL_WEB_PREFIX.
#
# Every engine file named NAME_web.cpp replaces NAME.cpp here: the same interface with
# the browser's means behind it (the frame loop, the canvas, audio, the storage, MD5).
set(PINFALL_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the libraries built for the browser")
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# HarfBuzz (under SDL2_ttf) asks for the thread library. The page runs on one thread, and
# emscripten's C library answers HarfBuzz's few mutex calls without threads; -pthread
# would instead make a threaded build, which the page does not need.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()
find_package(SDL2_ttf REQUIRED CONFIG)

# The C++ library of Debian's emscripten predates a few C++20 headers the game uses.
set(PINFALL_WEB_SHIMS ${CMAKE_SOURCE_DIR}/web/include)
# Routines hand over to each other by symmetric transfer, which needs WebAssembly tail calls.
add_compile_options(-mtail-call -fexceptions)
add_link_options(-mtail-call -fexceptions)

file(GLOB_RECURSE PINFALL_ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
set(PINFALL_WEB_REPLACED "")
foreach(source IN LISTS PINFALL_ENGINE_SOURCES)
  if(source MATCHES "^(.*)_web\\.cpp$")
    list(APPEND PINFALL_WEB_REPLACED "${CMAKE_MATCH_1}.cpp")
  endif()
endforeach()
list(REMOVE_ITEM PINFALL_ENGINE_SOURCES ${PINFALL_WEB_REPLACED})

add_library(pinfall_engine OBJECT ${PINFALL_ENGINE_SOURCES})
set(PINFALL_FLUID_SOLVER_SOURCES "")
file(GLOB PINFALL_FLUID_SOLVER_SOURCES CONFIGURE_DEPENDS engine/fluid/*.cpp engine/physics/physics_world_fluid.cpp)
set_source_files_properties(${PINFALL_FLUID_SOLVER_SOURCES} PROPERTIES COMPILE_OPTIONS "-O2")
target_include_directories(pinfall_engine PUBLIC ${CMAKE_SOURCE_DIR} ${PINFALL_WEB_PREFIX}/include)
target_include_directories(pinfall_engine SYSTEM BEFORE PUBLIC ${PINFALL_WEB_SHIMS})
target_link_libraries(pinfall_engine PUBLIC box2d::box2d SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static)

file(GLOB_RECURSE PINFALL_GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(pinfall_game OBJECT ${PINFALL_GAME_SOURCES})
target_link_libraries(pinfall_game PUBLIC pinfall_engine)

set(PINFALL_WEB_LINK
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1 -sFORCE_FILESYSTEM=1
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdl_support.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=pinfall_sdl_support)

# The game: the program and the assets packed beside it (pinfall.data).
add_executable(pinfall app/main_web.cpp)
target_link_libraries(pinfall PRIVATE pinfall_game pinfall_engine)
target_compile_definitions(pinfall PRIVATE PINFALL_VERSION="${PROJECT_VERSION}")
# The page itself is web/index.html, which loads pinfall.js.
target_link_options(pinfall PRIVATE ${PINFALL_WEB_LINK} -lidbfs.js
                    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
                    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)

# The digest, Base64 and save-record tests, built for WebAssembly and run under Node.
if(PINFALL_TESTS)
  enable_testing()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_executable(pinfall_web_tests tests/engine/core/md5_test.cpp tests/engine/core/base64_test.cpp
                                   tests/game/core/save_load_data_test.cpp)
  target_link_libraries(pinfall_web_tests PRIVATE pinfall_game pinfall_engine gtest gtest_main)
  target_link_options(pinfall_web_tests PRIVATE ${PINFALL_WEB_LINK} -sNODERAWFS=1)
  add_test(NAME pinfall_web_tests COMMAND node --no-experimental-fetch $<TARGET_FILE:pinfall_web_tests>)
endif()
