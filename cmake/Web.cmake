# The browser edition, built with Emscripten: the core and src/web become
# pewscramble.js and pewscramble.wasm, and the page (its style, xterm.js's and
# the game's first screen in it) and xterm.js (from web/node_modules, installed
# by npm ci) are written beside them into
# ${CMAKE_BINARY_DIR}/site, a folder any static web server can serve, with
# the app's manifest, its icons, the page for an address the site lacks
# (404.html, which static hosts send for it) and the service worker that
# keeps the site for offline play, and a gzip and a brotli copy of each file
# for a server that sends those.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "PEWSCRAMBLE_WEB needs Emscripten: emcmake cmake -DPEWSCRAMBLE_WEB=ON ...")
endif()

set(site_dir ${CMAKE_BINARY_DIR}/site)
set(web_dir ${CMAKE_SOURCE_DIR}/web)
set(page_dir ${web_dir}/page)
set(tools_dir ${web_dir}/tools)
set(xterm_dir ${web_dir}/node_modules/@xterm/xterm)
if(NOT EXISTS ${xterm_dir}/lib/xterm.mjs)
    message(FATAL_ERROR "xterm.js is missing: run 'npm ci' in ${web_dir}")
endif()

# The JS functions the game blocks in: ASYNCIFY unwinds the stack at each of
# them and rewinds it when the browser calls back. One left out of this list
# fails at its first wait with "unreachable".
set(waiting_imports pewscramble_read pewscramble_play_samples)
list(JOIN waiting_imports "','" waiting_list)
# ASYNCIFY instruments every function that may reach one of them, and takes
# any call through a pointer for one that may: the game's own calls to its
# console's virtual functions, which do wait, and the library's, which never
# do. These library functions call through pointers only to what cannot
# wait: operator new to a new-handler (the game sets none), the printf and
# strtof family to the read and write functions of a string's FILE, the C++
# ABI to type_info's searches (dynamic_cast), the dynCall trampolines to
# what the page calls by pointer (nothing of the game's), std::function to
# copy and destroy what it holds. Left instrumented they took a fifth of the
# wasm (patterns as the wasm names its functions, * any characters).
set(never_waiting "operator new*" snprintf printf_core out __shgetc "__cxxabiv1::*" "dynCall_*"
                  "legalstub$dynCall_*" "std::__2::__function::__func<*>::__clone*"
                  "std::__2::__function::__func<*>::destroy*")
list(JOIN never_waiting "\",\n \"" never_waiting_json)
set(never_waiting_file ${CMAKE_BINARY_DIR}/asyncify-never-waiting.json)
file(CONFIGURE OUTPUT ${never_waiting_file} CONTENT "[\"${never_waiting_json}\"]\n")

# em++ links with JavaScript tools run by node, which finds their modules
# through NODE_PATH (Debian's emscripten needs /usr/share/nodejs). The value
# of the last configuration that had one is kept in the cache for every link,
# so that the folder builds, and configures itself again, from any shell and
# from the tests' build folder.
if(DEFINED ENV{NODE_PATH})
    set(PEWSCRAMBLE_NODE_PATH "$ENV{NODE_PATH}" CACHE STRING "NODE_PATH for em++'s JavaScript tools" FORCE)
endif()
if(PEWSCRAMBLE_NODE_PATH)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PEWSCRAMBLE_NODE_PATH})
endif()

file(GLOB web_sources CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(pewscramble_web ${web_sources})
target_link_libraries(pewscramble_web PRIVATE pewscramble_core)
set_target_properties(pewscramble_web PROPERTIES OUTPUT_NAME pewscramble SUFFIX .js
                                                 RUNTIME_OUTPUT_DIRECTORY ${site_dir})
target_link_options(pewscramble_web PRIVATE
    -sASYNCIFY "-sASYNCIFY_IMPORTS=['${waiting_list}']" -sASYNCIFY_REMOVE=@${never_waiting_file}
    -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=createPewscramble
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=0
    --js-library ${CMAKE_SOURCE_DIR}/src/web/imports.js)
set_property(TARGET pewscramble_web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/src/web/imports.js ${never_waiting_file})

# The page and what it loads, all from this host.
find_program(NODE node REQUIRED)
# The page's modules, loaded by name from the site's top folder, are every
# .js file of web/page/ but the service worker's template, sw.js (stamped
# below).
file(GLOB page_modules CONFIGURE_DEPENDS ${page_dir}/*.js)
list(REMOVE_ITEM page_modules ${page_dir}/sw.js)

# The time limit's default and range, as the core names them, for the page:
# the generated module time-limit.js.
set(time_limit_header ${CMAKE_SOURCE_DIR}/src/game/TimeLimit.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${time_limit_header})
file(READ ${time_limit_header} time_limit_source)
foreach(constant default min max)
    if(NOT time_limit_source MATCHES "constexpr int ${constant}TimeLimitMinutes = ([0-9]+);")
        message(FATAL_ERROR "${time_limit_header} names no ${constant}TimeLimitMinutes")
    endif()
    set(time_limit_${constant} ${CMAKE_MATCH_1})
endforeach()
file(CONFIGURE OUTPUT ${site_dir}/time-limit.js CONTENT
"// Generated from src/game/TimeLimit.h by cmake/Web.cmake: the time limit's
// default and range in minutes, as the game takes them.
export const defaultTimeLimitMinutes = ${time_limit_default};
export const timeLimitRange = { min: ${time_limit_min}, max: ${time_limit_max} };
")

set(site_files ${page_dir}/404.html ${page_dir}/manifest.webmanifest ${page_modules})
set(copied)
foreach(source ${site_files} ${xterm_dir}/lib/xterm.mjs)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${site_dir}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${site_dir}/${name}
                       DEPENDS ${source} VERBATIM)
    list(APPEND copied ${site_dir}/${name})
endforeach()

# The icons the manifest names, drawn from assets/icon.txt.
include(${CMAKE_SOURCE_DIR}/cmake/Icon.cmake)

# The page, whose first frame needs nothing but itself: its styles inlined,
# the game's first screen in it (as pewscramble_first_screen prints it),
# shown until the game has drawn it on the terminal, and the modules it
# loads preloaded (all but app.js, which it names itself).
set(first_screen_rows ${CMAKE_BINARY_DIR}/first-screen.txt)
add_custom_command(OUTPUT ${first_screen_rows}
                   COMMAND ${first_screen} > ${first_screen_rows}
                   DEPENDS ${first_screen_depends} VERBATIM)
set(preloaded_modules ${page_modules} ${site_dir}/time-limit.js ${xterm_dir}/lib/xterm.mjs ${site_dir}/pewscramble.js)
list(REMOVE_ITEM preloaded_modules ${page_dir}/app.js)
list(TRANSFORM preloaded_modules REPLACE "^.*/" "")
set(page_styles ${page_dir}/page.css ${xterm_dir}/css/xterm.css)
add_custom_command(OUTPUT ${site_dir}/index.html
                   COMMAND ${NODE} ${tools_dir}/build-page.mjs ${page_dir}/index.html ${first_screen_rows}
                           ${site_dir}/index.html ${page_styles} ${preloaded_modules}
                   DEPENDS ${page_dir}/index.html ${tools_dir}/build-page.mjs ${first_screen_rows} ${page_styles} VERBATIM)
list(APPEND copied ${site_dir}/index.html)
set(icons)
foreach(icon 192 512 maskable-512)
    string(REGEX MATCH "[0-9]+" size ${icon})
    set(maskable)
    if(icon MATCHES "maskable")
        set(maskable MASKABLE)
    endif()
    pewscramble_icon(${site_dir}/icon-${icon}.png ${size} ${maskable})
    list(APPEND icons ${site_dir}/icon-${icon}.png)
endforeach()

# The service worker, which precaches every file above under the name of
# their build (a hash of them all).
set(precached ${copied} ${site_dir}/time-limit.js ${icons} ${site_dir}/pewscramble.js ${site_dir}/pewscramble.wasm)
set(precached_names ${precached})
list(TRANSFORM precached_names REPLACE "^${site_dir}/" "")
# The wasm is written by the link of pewscramble.js, with no rule of its own
# that a dependency could name: what needs it depends on that link instead.
set(built ${precached})
list(REMOVE_ITEM built ${site_dir}/pewscramble.wasm)
add_custom_command(OUTPUT ${site_dir}/sw.js
                   COMMAND ${NODE} ${tools_dir}/stamp-worker.mjs ${page_dir}/sw.js ${site_dir} ${site_dir}/sw.js
                           ${precached_names}
                   DEPENDS ${built} pewscramble_web ${page_dir}/sw.js ${tools_dir}/stamp-worker.mjs VERBATIM)

# Beside each file of the site, its gzip and brotli copies (name.gz, name.br),
# which web/server/serve.mjs sends to browsers that accept them.
set(compressed)
foreach(file ${precached} ${site_dir}/sw.js)
    set(depends ${file})
    if(file MATCHES "/pewscramble\\.(js|wasm)$")
        set(depends pewscramble_web) # the link writes both
    endif()
    add_custom_command(OUTPUT ${file}.gz ${file}.br
                       COMMAND ${NODE} ${tools_dir}/compress.mjs ${file}
                       DEPENDS ${depends} ${tools_dir}/compress.mjs VERBATIM)
    list(APPEND compressed ${file}.gz ${file}.br)
endforeach()
add_custom_target(pewscramble_site ALL DEPENDS ${built} ${site_dir}/sw.js ${compressed})
