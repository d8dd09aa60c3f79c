# The Debian package: `cpack -G DEB` in the build directory writes morvane_<version>_<arch>.deb with
# the install layout of cmake/Install.cmake under /usr. Its dependencies are computed from the
# binaries (dpkg-shlibdeps); it has no maintainer scripts: the triggers of shared-mime-info,
# desktop-file-utils, the icon cache and man-db update their databases when the files come and go.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${MORVANE_VERSION})
set(CPACK_PACKAGE_VENDOR "Quelt Software")
set(CPACK_PACKAGE_CONTACT "Quelt Software <packages@morvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of sliding-door wardrobes")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane designs sliding-door wardrobes (built-in closets) in 3D: the carcass,\n"
    "open side-shelf sections, shelves, partitions, drawers, rods, hangers and shoe\n"
    "holders, the sliding doors and the materials of each part. It saves projects,\n"
    "exports scenes, renders pictures of any size and prints page layouts. Its\n"
    "command line renders pictures and exports scenes without a window.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://morvane.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebWithoutLdconfig.cmake)
# Loaded or started at run time rather than linked: the OpenGL drivers, the X server the command
# line starts when there is no display, the fonts of the dimension labels, Qt's picture formats and
# translations, the tool bar's icon theme, the desktop's database of file types, and xdg-open, which
# opens the user guide in the browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libgl1-mesa-dri, xvfb, xauth, fonts-liberation2, qt6-image-formats-plugins, qt6-translations-l10n, adwaita-icon-theme, shared-mime-info, xdg-utils")
include(CPack)
