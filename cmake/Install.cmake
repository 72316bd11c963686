# SPDX-License-Identifier: GPL-3.0-or-later
# Install layout and the Debian package.
#
#   <prefix>/lib/kelvaro/kelvaro                   the program
#   <prefix>/lib/kelvaro/Standart_Templates/*.ini  its presets, which it looks for beside itself
#   <prefix>/bin/kelvaro -> ../lib/kelvaro/kelvaro the command; Linux resolves the link, so the
#                                                  program still finds the presets next to itself
#   <prefix>/share/applications/org.kelvaro.Kelvaro.desktop    the menu entry
#   <prefix>/share/icons/hicolor/scalable/apps/org.kelvaro.Kelvaro.svg
#   <prefix>/share/metainfo/org.kelvaro.Kelvaro.metainfo.xml   what software centres show
#   <prefix>/share/mime/packages/org.kelvaro.Kelvaro.xml       the project and door template types
#   <prefix>/share/man/man1/kelvaro.1.gz
#   <prefix>/share/doc/kelvaro/{copyright,changelog.gz}
#
# A plain lib/ rather than GNUInstallDirs' multiarch libdir: the folder is the program's private
# home, not a place for shared libraries.

if(NOT TARGET kelvaro)
  return() # a core-only build has nothing to install
endif()

set(KELVARO_INSTALL_APPDIR lib/kelvaro)
set(KELVARO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# Directories stay 0755 whatever the umask of the machine that builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS kelvaro RUNTIME DESTINATION ${KELVARO_INSTALL_APPDIR})
# A stripped install (the package's) also drops the compilers' version notes (.comment), as
# Debian's dh_strip does: they only take room (lintian: binary-has-unneeded-section).
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KELVARO_INSTALL_APPDIR}/kelvaro\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/templates/Standart_Templates
        DESTINATION ${KELVARO_INSTALL_APPDIR}
        FILES_MATCHING PATTERN "*.ini")

# The link is made once in the build tree and installed as a link (install() copies links as
# links), so it is relative, lands in install_manifest.txt and in the package like any file.
set(KELVARO_LINK_DIR ${PROJECT_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${KELVARO_LINK_DIR})
file(CREATE_LINK ../${KELVARO_INSTALL_APPDIR}/kelvaro ${KELVARO_LINK_DIR}/kelvaro SYMBOLIC)
install(FILES ${KELVARO_LINK_DIR}/kelvaro DESTINATION bin)

# One id names the menu entry, the icon, the metainfo and the file type, as software centres
# and the window's desktop file name expect.
set(KELVARO_APP_ID org.kelvaro.Kelvaro)
install(FILES ${KELVARO_PACKAGING_DIR}/${KELVARO_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${KELVARO_PACKAGING_DIR}/${KELVARO_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${KELVARO_PACKAGING_DIR}/${KELVARO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${KELVARO_PACKAGING_DIR}/${KELVARO_APP_ID}.mime.xml DESTINATION share/mime/packages
        RENAME ${KELVARO_APP_ID}.xml)

# The manual page and the changelog go out compressed, as Debian wants them; -n leaves the name
# and the time out of the gzip header, so the same sources always give the same bytes.
find_program(KELVARO_GZIP gzip REQUIRED)
set(KELVARO_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/packaging)
set(KELVARO_COMPRESSED_DOCS)
foreach(doc kelvaro.1 changelog)
  add_custom_command(
    OUTPUT ${KELVARO_DOC_BUILD_DIR}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${KELVARO_PACKAGING_DIR}/${doc} ${KELVARO_DOC_BUILD_DIR}/${doc}
    COMMAND ${KELVARO_GZIP} -9nf ${KELVARO_DOC_BUILD_DIR}/${doc}
    DEPENDS ${KELVARO_PACKAGING_DIR}/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM)
  list(APPEND KELVARO_COMPRESSED_DOCS ${KELVARO_DOC_BUILD_DIR}/${doc}.gz)
endforeach()
add_custom_target(kelvaro_docs ALL DEPENDS ${KELVARO_COMPRESSED_DOCS})
# Whoever builds just the program can still install it whole.
add_dependencies(kelvaro kelvaro_docs)
install(FILES ${KELVARO_DOC_BUILD_DIR}/kelvaro.1.gz DESTINATION share/man/man1)
install(FILES ${KELVARO_DOC_BUILD_DIR}/changelog.gz ${KELVARO_PACKAGING_DIR}/copyright
        DESTINATION share/doc/kelvaro)

# Debian package: `cmake --build <build> --target package` or `cd <build> && cpack -G DEB`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvaro)
set(CPACK_PACKAGE_VENDOR "Kelvaro")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian wants "name <address>"; whoever publishes the package puts their own here.
set(KELVARO_PACKAGE_MAINTAINER "Kelvaro maintainers <maintainers@kelvaro.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${KELVARO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wizard for location and door builder scripts of a Russian text game")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${KELVARO_PACKAGING_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # kelvaro_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# A tool that edits a game world, not a game.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (package dpkg-dev) adds the libraries the program links, with the least versions
# it needs. Without it they are named here, so the package still pulls in Qt; naming them in both
# ways would list each twice. The platform plugins and a font with Cyrillic letters are loaded at
# run time, which no library scan can see: they are always named. So is Qt's SVG plugin
# (libqt6svg6), which draws the window's icon, the theme's and the built-in one alike, and Qt's
# Russian translation, which the words of Qt's own dialogs come from.
set(KELVARO_RUNTIME_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-dejavu-core | fonts-liberation2 | fonts-noto-core")
find_program(KELVARO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KELVARO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${KELVARO_RUNTIME_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), ${KELVARO_RUNTIME_DEPENDS}")
endif()
# Qt's Wayland plugin, without which a Wayland session runs the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
