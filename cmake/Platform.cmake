# The platform library and the executable. Sources of src/platform use POSIX,
# terminfo and (optionally) SDL2. SDL2 is loaded at run time (SdlLibrary.cpp),
# so only its headers are used here: the executable does not link it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINFO REQUIRED IMPORTED_TARGET tinfo)

set(platform_sources ${PLATFORM_SOURCES})
list(FILTER platform_sources EXCLUDE REGEX "Sdl[A-Za-z]*\\.cpp$")
if(PEWSCRAMBLE_WITH_SDL)
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
    file(GLOB sdl_sources CONFIGURE_DEPENDS src/platform/Sdl*.cpp)
    list(APPEND platform_sources ${sdl_sources})
endif()

add_library(pewscramble_platform STATIC ${platform_sources})
target_link_libraries(pewscramble_platform PUBLIC pewscramble_core PkgConfig::TINFO)
if(PEWSCRAMBLE_WITH_SDL)
    target_include_directories(pewscramble_platform PUBLIC ${SDL2_INCLUDE_DIRS})
    target_compile_options(pewscramble_platform PUBLIC ${SDL2_CFLAGS_OTHER})
    target_link_libraries(pewscramble_platform PRIVATE ${CMAKE_DL_LIBS})
    target_compile_definitions(pewscramble_platform PUBLIC PEWSCRAMBLE_WITH_SDL=1)
endif()

add_executable(pewscramble src/main.cpp)
target_link_libraries(pewscramble PRIVATE pewscramble_platform)
# Every relocation resolved at start, so that all of them can be read-only
# from then on (with the -z relro that Debian's linker sets itself).
target_link_options(pewscramble PRIVATE LINKER:-z,relro LINKER:-z,now)
target_compile_definitions(pewscramble PRIVATE PEWSCRAMBLE_VERSION="${PROJECT_VERSION}")
