# Install rules and the Debian package (cpack -G DEB).
# Included from the top CMakeLists.txt once the pewscramble target exists.
include(GNUInstallDirs)

install(TARGETS pewscramble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page, gzipped as Debian ships them. It names the docs folder of
# the package, /usr/share/doc/pewscramble; the install writes the page with
# the folder under the prefix installed to (cpack installs to /usr). -n keeps
# the file's name and time out of the archive, so the package is reproducible.
set(pewscramble_man_copy ${PROJECT_BINARY_DIR}/man/pewscramble.6)
find_program(PEWSCRAMBLE_GZIP gzip)
install(CODE "set(pewscramble_man_source [[${PROJECT_SOURCE_DIR}/docs/pewscramble.6]])
    set(pewscramble_man_copy [[${pewscramble_man_copy}]])
    set(pewscramble_docdir [[${CMAKE_INSTALL_DOCDIR}]])
    set(pewscramble_gzip [[${PEWSCRAMBLE_GZIP}]])")
install(CODE [[
    file(READ "${pewscramble_man_source}" page)
    string(REPLACE "/usr/share/doc/pewscramble" "${CMAKE_INSTALL_PREFIX}/${pewscramble_docdir}"
           page "${page}")
    file(WRITE "${pewscramble_man_copy}" "${page}")
    if(pewscramble_gzip)
        execute_process(COMMAND "${pewscramble_gzip}" -9 -n -f "${pewscramble_man_copy}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
]])
if(PEWSCRAMBLE_GZIP)
    install(FILES ${pewscramble_man_copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    install(FILES ${pewscramble_man_copy} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# CMAKE_INSTALL_DOCDIR is share/doc/pewscramble. Debian looks for the
# licence under the name "copyright".
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME copyright)

# The package.
set(CPACK_PACKAGE_NAME pewscramble)
set(CPACK_PACKAGE_VENDOR "The PEWSCRAMBLE developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The PEWSCRAMBLE developers <pewscramble@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure: find your Bible and get to church on time")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "You were almost late for church, ran back into the house for the Bible you\n"
    "had forgotten, and the sticky front door bolted shut behind you. Find the\n"
    "Bible and a way out within sixteen minutes of real time.\n"
    "\n"
    "A terminal game of one- and two-word upper-case commands (N, S, E, W, LOOK,\n"
    "OPEN DOOR, ...) for an 80-column text screen, with short square-wave tunes\n"
    "played through SDL2 when an audio output is available.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB) # installs under /usr

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # pewscramble_<version>_<arch>.deb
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
