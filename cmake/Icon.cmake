# The game's icon, drawn at build time from the grid in assets/icon.txt by
# pewscramble_icon_painter (tools/IconPainter.cpp):
#   pewscramble_icon(OUTPUT SIZE [MASKABLE])
# adds the rule that writes OUTPUT, an .svg or .png of SIZE pixels square
# (MASKABLE: the background fills the square and the picture keeps inside the
# circle a launcher's mask leaves); a target that depends on OUTPUT has it
# drawn. In an Emscripten build the painter runs under node, on the host's
# files.
add_executable(pewscramble_icon_painter ${PROJECT_SOURCE_DIR}/tools/IconPainter.cpp)
if(EMSCRIPTEN)
    # Plain node, as the emulator Debian's Emscripten names passes node an
    # option that newer releases refuse; the .wasm compiled at once, as a
    # node with fetch() would try to fetch it from a file path and fail.
    find_program(PEWSCRAMBLE_NODE node REQUIRED)
    target_link_options(pewscramble_icon_painter PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                        -sWASM_ASYNC_COMPILATION=0)
    set_target_properties(pewscramble_icon_painter PROPERTIES CROSSCOMPILING_EMULATOR
                                                              ${PEWSCRAMBLE_NODE})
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
                       COMMAND pewscramble_icon_painter ${source} ${output} ${painter_arguments}
                       DEPENDS pewscramble_icon_painter ${source}
                       COMMENT "Painting the icon ${output}" VERBATIM)
endfunction()
