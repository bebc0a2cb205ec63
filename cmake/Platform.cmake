# The platform library and the executable. Sources of src/platform use POSIX,
# terminfo and (optionally) SDL2. SDL2 is loaded at run time (SdlLibrary.cpp),
# so only its headers are used here: the executable does not link it. Both are
# found directly, so that no pkg-config is needed.
find_library(PEWSCRAMBLE_TINFO_LIBRARY tinfo)
find_path(PEWSCRAMBLE_TERM_INCLUDE_DIR term.h)
if(NOT PEWSCRAMBLE_TINFO_LIBRARY OR NOT PEWSCRAMBLE_TERM_INCLUDE_DIR)
    message(FATAL_ERROR "libtinfo or term.h not found: install libncurses-dev")
endif()

# Without SDL2's headers the game is built silent (every tune still takes its
# time) rather than not at all; the warning says how to get sound, or how to
# say that silence is meant. The option itself stays on, so installing the
# headers and configuring again brings the sound back.
if(PEWSCRAMBLE_WITH_SDL)
    find_path(PEWSCRAMBLE_SDL_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL2)
    if(NOT PEWSCRAMBLE_SDL_INCLUDE_DIR)
        message(WARNING "SDL2's headers (libsdl2-dev) not found: the game is built silent. "
                        "Install libsdl2-dev for sound, or configure with "
                        "-DPEWSCRAMBLE_WITH_SDL=OFF to build it silent without this warning.")
        set(PEWSCRAMBLE_WITH_SDL OFF)
    endif()
endif()

set(platform_sources ${PLATFORM_SOURCES})
list(FILTER platform_sources EXCLUDE REGEX "Sdl[A-Za-z]*\\.cpp$")
if(PEWSCRAMBLE_WITH_SDL)
    file(GLOB sdl_sources CONFIGURE_DEPENDS src/platform/Sdl*.cpp)
    list(APPEND platform_sources ${sdl_sources})
endif()

add_library(pewscramble_platform STATIC ${platform_sources})
target_link_libraries(pewscramble_platform PUBLIC pewscramble_core ${PEWSCRAMBLE_TINFO_LIBRARY})
target_include_directories(pewscramble_platform PRIVATE ${PEWSCRAMBLE_TERM_INCLUDE_DIR})
if(PEWSCRAMBLE_WITH_SDL)
    target_include_directories(pewscramble_platform PUBLIC ${PEWSCRAMBLE_SDL_INCLUDE_DIR})
    target_link_libraries(pewscramble_platform PRIVATE ${CMAKE_DL_LIBS})
    target_compile_definitions(pewscramble_platform PUBLIC PEWSCRAMBLE_WITH_SDL=1)
endif()

add_executable(pewscramble src/main.cpp)
target_link_libraries(pewscramble PRIVATE pewscramble_platform)
# Every relocation resolved at start, so that all of them can be read-only
# from then on (with the -z relro that Debian's linker sets itself).
target_link_options(pewscramble PRIVATE LINKER:-z,relro LINKER:-z,now)
target_compile_definitions(pewscramble PRIVATE PEWSCRAMBLE_VERSION="${PROJECT_VERSION}")
