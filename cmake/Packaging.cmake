# Install rules and the Debian package (cpack -G DEB).
# Included from the top CMakeLists.txt once the pewscramble target exists.
#
# Two layouts share the rules of component "common" (manual page, licence,
# desktop entry, icons):
#   - cmake --install: the game in bin/ under the prefix (component "plain"),
#     on the PATH of /usr/local and ~/.local alike;
#   - the .deb: the game in /usr/games, where Debian puts games, and the
#     files only a Debian package has (component "debian").
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)
find_program(PEWSCRAMBLE_GZIP gzip REQUIRED)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(games_dir games)

install(TARGETS pewscramble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT plain)
install(TARGETS pewscramble RUNTIME DESTINATION ${games_dir} COMPONENT debian EXCLUDE_FROM_ALL)
# The compiler's notes (.comment, .note) go too, as Debian's own packages
# drop them.
find_program(PEWSCRAMBLE_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy REQUIRED)
install(CODE "execute_process(COMMAND [[${PEWSCRAMBLE_OBJCOPY}]] --remove-section=.comment
                  --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${games_dir}/pewscramble\"
              COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT debian EXCLUDE_FROM_ALL)

# The manual page, gzipped as Debian ships them. It names the docs folder of
# the package, /usr/share/doc/pewscramble; the install writes the page with
# the folder under the prefix installed to (cpack installs to /usr). -n keeps
# the file's name and time out of the archive, so the package is reproducible.
set(pewscramble_man_copy ${PROJECT_BINARY_DIR}/man/pewscramble.6)
install(CODE "set(pewscramble_man_source [[${PROJECT_SOURCE_DIR}/docs/pewscramble.6]])
    set(pewscramble_man_copy [[${pewscramble_man_copy}]])
    set(pewscramble_docdir [[${CMAKE_INSTALL_DOCDIR}]])
    set(pewscramble_gzip [[${PEWSCRAMBLE_GZIP}]])" COMPONENT common)
install(CODE [[
    file(READ "${pewscramble_man_source}" page)
    string(REPLACE "/usr/share/doc/pewscramble" "${CMAKE_INSTALL_PREFIX}/${pewscramble_docdir}"
           page "${page}")
    file(WRITE "${pewscramble_man_copy}" "${page}")
    execute_process(COMMAND "${pewscramble_gzip}" -9 -n -f "${pewscramble_man_copy}"
                    COMMAND_ERROR_IS_FATAL ANY)
]] COMPONENT common)
install(FILES ${pewscramble_man_copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT common)

# The licence, once: as "copyright" in Debian's machine-readable format, its
# text taken from LICENSE (DEP-5 indents it by a blank, and writes an empty
# line as " .").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no line 'Copyright (c) ...' before the licence text")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " licence_text " ${licence_text}")
set(copyright_file ${PROJECT_BINARY_DIR}/copyright)
file(CONFIGURE OUTPUT ${copyright_file} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pewscramble
Upstream-Contact: The PEWSCRAMBLE developers <pewscramble@example.org>

Files: *
Copyright: @copyright_holders@
License: Expat
@licence_text@
")
install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT common)

# The desktop entry (it runs the game in a terminal) and the icon it names,
# as an SVG and as PNGs of the sizes desktops look for first.
install(FILES ${packaging_dir}/pewscramble.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT common)
set(icons_dir ${PROJECT_BINARY_DIR}/icons)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
pewscramble_icon(${icons_dir}/pewscramble.svg 256)
set(icons ${icons_dir}/pewscramble.svg)
install(FILES ${icons_dir}/pewscramble.svg DESTINATION ${hicolor}/scalable/apps COMPONENT common)
foreach(size 32 48 64 128 256)
    pewscramble_icon(${icons_dir}/pewscramble-${size}.png ${size})
    list(APPEND icons ${icons_dir}/pewscramble-${size}.png)
    install(FILES ${icons_dir}/pewscramble-${size}.png DESTINATION ${hicolor}/${size}x${size}/apps
            RENAME pewscramble.png COMPONENT common)
endforeach()
add_custom_target(pewscramble_icons ALL DEPENDS ${icons})

# Debian's changelog, gzipped; its top entry gives the package's revision.
file(STRINGS ${packaging_dir}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^pewscramble \\(${PROJECT_VERSION}-([0-9]+)\\) ")
    message(FATAL_ERROR "packaging/changelog does not begin with an entry for version "
                        "${PROJECT_VERSION}: add one, as 'pewscramble (${PROJECT_VERSION}-1) ...'")
endif()
set(debian_revision ${CMAKE_MATCH_1})
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND ${PEWSCRAMBLE_GZIP} -9 -n -c ${packaging_dir}/changelog > ${changelog_gz}
                   DEPENDS ${packaging_dir}/changelog)
add_custom_target(pewscramble_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian
        EXCLUDE_FROM_ALL)
# The lintian tags that this package has for a reason, each reason beside it.
install(FILES ${packaging_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pewscramble COMPONENT debian EXCLUDE_FROM_ALL)

# The package: one .deb of the common and the Debian components.
set(CPACK_PACKAGE_NAME pewscramble)
set(CPACK_PACKAGE_VENDOR "The PEWSCRAMBLE developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The PEWSCRAMBLE developers <pewscramble@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure: find your Bible and get to church on time")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "You were almost late for church, ran back into the house for the Bible you\n"
    "had forgotten, and the sticky front door bolted shut behind you. Find the\n"
    "Bible and a way out within sixteen minutes of real time (or the time you\n"
    "choose).\n"
    "\n"
    "A terminal game of one- and two-word upper-case commands (N, S, E, W, LOOK,\n"
    "OPEN DOOR, ...) for an 80-column text screen, with short square-wave tunes\n"
    "played through SDL2 when an audio output is available.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB) # installs under /usr
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL common debian)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # pewscramble_<version>-<revision>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE ${debian_revision})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) reads the libraries the binary links, which
# gives libtinfo6, libstdc++6 and libc6. Without it the same list is stated
# by hand.
find_program(PEWSCRAMBLE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PEWSCRAMBLE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libtinfo6")
endif()
# libSDL2 is loaded at run time, for sound only: without it the game plays
# silent, so it is recommended rather than required.
if(PEWSCRAMBLE_WITH_SDL)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
endif()

# cpack --config CPackSourceConfig.cmake: the sources without build output.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "/fuzz-corpus-[^/]*/"
                              "\\\\.swp$")

include(CPack)
