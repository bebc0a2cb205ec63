# The game's icon, drawn at build time from the grid in assets/icon.txt by
# pewscramble_icon_painter (tools/IconPainter.cpp):
#   pewscramble_icon(OUTPUT SIZE [MASKABLE])
# adds the rule that writes OUTPUT, an .svg or .png of SIZE pixels square
# (MASKABLE: the background fills the square and the picture keeps inside the
# circle a launcher's mask leaves); a target that depends on OUTPUT has it
# drawn.
#
# The painter runs where the build does. A cross build (another machine's
# compiler, or Emscripten's) builds tools/ as a project of its own with the
# build machine's compiler, PEWSCRAMBLE_HOST_CXX (CXX_FOR_BUILD, else c++),
# and PEWSCRAMBLE_HOST_CXX_FLAGS (CXXFLAGS_FOR_BUILD), as dpkg-buildflags
# names them; a native build builds it with the game. The first screen's
# printer, pewscramble_first_screen (tools/FirstScreen.cpp), is built the same
# way, beside it: first_screen names it, first_screen_depends what runs it.
# Included more than once, it builds them once.
if(CMAKE_CROSSCOMPILING)
    set(host_tools_dir ${PROJECT_BINARY_DIR}/host-tools)
    set(icon_painter ${host_tools_dir}/pewscramble_icon_painter)
    set(first_screen ${host_tools_dir}/pewscramble_first_screen)
    set(icon_painter_depends pewscramble_host_tools ${icon_painter})
    set(first_screen_depends pewscramble_host_tools ${first_screen})
    if(NOT TARGET pewscramble_host_tools)
        include(ExternalProject)
        find_program(PEWSCRAMBLE_HOST_CXX NAMES $ENV{CXX_FOR_BUILD} c++ g++ clang++ REQUIRED
                     NO_CMAKE_FIND_ROOT_PATH DOC "The build machine's C++ compiler, for the icon painter")
        set(PEWSCRAMBLE_HOST_CXX_FLAGS "$ENV{CXXFLAGS_FOR_BUILD}"
            CACHE STRING "The build machine's compiler flags, for the icon painter")
        # Built each time, so that an edit of the painter is seen; unchanged, it
        # is not written again, nor are the icons.
        ExternalProject_Add(pewscramble_host_tools
                            SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
                            BINARY_DIR ${host_tools_dir}
                            CMAKE_ARGS -DCMAKE_CXX_COMPILER=${PEWSCRAMBLE_HOST_CXX}
                                       -DCMAKE_CXX_FLAGS=${PEWSCRAMBLE_HOST_CXX_FLAGS}
                                       -DCMAKE_BUILD_TYPE=Release
                            INSTALL_COMMAND ""
                            BUILD_ALWAYS ON
                            BUILD_BYPRODUCTS ${icon_painter} ${first_screen})
    endif()
else()
    if(NOT TARGET pewscramble_icon_painter)
        add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${PROJECT_BINARY_DIR}/tools)
    endif()
    set(icon_painter pewscramble_icon_painter)
    set(icon_painter_depends pewscramble_icon_painter)
    set(first_screen pewscramble_first_screen)
    set(first_screen_depends pewscramble_first_screen)
endif()

function(pewscramble_icon output size)
    cmake_parse_arguments(PARSE_ARGV 2 icon "MASKABLE" "" "")
    set(painter_arguments ${size})
    if(icon_MASKABLE)
        list(APPEND painter_arguments maskable)
    endif()
    set(source ${PROJECT_SOURCE_DIR}/assets/icon.txt)
    # Ninja makes an output's folder, make does not.
    get_filename_component(output_dir ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${output_dir})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${icon_painter} ${source} ${output} ${painter_arguments}
                       DEPENDS ${icon_painter_depends} ${source}
                       COMMENT "Painting the icon ${output}" VERBATIM)
endfunction()
