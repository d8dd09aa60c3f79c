# Installation: the run directory (the application, the engine and the shipped data side by side, as
# the engine takes the executable's folder as its data folder) under lib/morvane, bin/morvane
# linking to the program, and the desktop integration under share/: the desktop entry, the project
# file type, the icons in the hicolor theme, the AppStream metadata and the manual page.
set(MORVANE_INSTALL_DIR lib/morvane)
set(MORVANE_PACKAGING_SOURCE_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(MORVANE_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(MORVANE_APP_ICON ${PROJECT_SOURCE_DIR}/app/mainwindow/icons/morvane.svg)
set(MORVANE_PROJECT_ICON ${MORVANE_PACKAGING_SOURCE_DIR}/icons/application-x-morvane-project.svg)
set(MORVANE_METAINFO example.morvane.Morvane.metainfo.xml)

# The project's version, the one the application reports (its about box, --version, the update check).
set(MORVANE_VERSION ${PROJECT_VERSION})
# Dated by the configuration (or SOURCE_DATE_EPOCH, which string(TIMESTAMP) honours).
string(TIMESTAMP MORVANE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP MORVANE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

configure_file(${MORVANE_PACKAGING_SOURCE_DIR}/${MORVANE_METAINFO}.in ${MORVANE_PACKAGING_DIR}/${MORVANE_METAINFO} @ONLY)
configure_file(${MORVANE_PACKAGING_SOURCE_DIR}/morvane.1.in ${MORVANE_PACKAGING_DIR}/morvane.1 @ONLY)
configure_file(${MORVANE_PACKAGING_SOURCE_DIR}/changelog.in ${MORVANE_PACKAGING_DIR}/changelog @ONLY)
file(MAKE_DIRECTORY ${MORVANE_PACKAGING_DIR}/bin)
file(CREATE_LINK ../${MORVANE_INSTALL_DIR}/morvane ${MORVANE_PACKAGING_DIR}/bin/morvane SYMBOLIC)

# Debian's documentation and manual pages are compressed with gzip -9n (no name, no time stamp).
set(packaging_outputs)
foreach(document morvane.1 changelog)
  add_custom_command(OUTPUT ${MORVANE_PACKAGING_DIR}/${document}.gz
                     COMMAND gzip -9nkf ${MORVANE_PACKAGING_DIR}/${document}
                     DEPENDS ${MORVANE_PACKAGING_DIR}/${document} VERBATIM)
  list(APPEND packaging_outputs ${MORVANE_PACKAGING_DIR}/${document}.gz)
endforeach()

# The icons' pixel sizes, drawn from the SVG pictures at build time.
find_program(RSVG_CONVERT rsvg-convert)
set(MORVANE_ICON_SIZES 48 256)
if(RSVG_CONVERT)
  foreach(size ${MORVANE_ICON_SIZES})
    foreach(icon apps/morvane mimetypes/application-x-morvane-project)
      set(source ${MORVANE_APP_ICON})
      if(icon MATCHES "^mimetypes/")
        set(source ${MORVANE_PROJECT_ICON})
      endif()
      set(png ${MORVANE_PACKAGING_DIR}/icons/${size}x${size}/${icon}.png)
      get_filename_component(png_dir ${png} DIRECTORY)
      add_custom_command(OUTPUT ${png}
                         COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
                         COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
                                 --output=${png} ${source}
                         DEPENDS ${source} VERBATIM)
      list(APPEND packaging_outputs ${png})
    endforeach()
  endforeach()
else()
  message(WARNING "rsvg-convert not found (package librsvg2-bin): the install gets the scalable icons only")
endif()
add_custom_target(packaging_files ALL DEPENDS ${packaging_outputs})

# The program and the engine as targets (so a stripping install strips them), the rest of the run
# directory as it is: whatever data the build lays out there ships.
install(TARGETS morvane tessarine tessarine_log
        RUNTIME DESTINATION ${MORVANE_INSTALL_DIR} LIBRARY DESTINATION ${MORVANE_INSTALL_DIR})
install(DIRECTORY ${MORVANE_RUN_DIR}/ DESTINATION ${MORVANE_INSTALL_DIR}
        PATTERN morvane EXCLUDE PATTERN libtessarine.so EXCLUDE PATTERN libtessarine_log.so EXCLUDE)
install(FILES ${MORVANE_PACKAGING_DIR}/bin/morvane DESTINATION bin)

install(FILES ${MORVANE_PACKAGING_SOURCE_DIR}/morvane.desktop DESTINATION share/applications)
install(FILES ${MORVANE_PACKAGING_SOURCE_DIR}/morvane-project.xml DESTINATION share/mime/packages)
install(FILES ${MORVANE_PACKAGING_DIR}/${MORVANE_METAINFO} DESTINATION share/metainfo)
install(FILES ${MORVANE_APP_ICON} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${MORVANE_PROJECT_ICON} DESTINATION share/icons/hicolor/scalable/mimetypes)
if(RSVG_CONVERT)
  foreach(size ${MORVANE_ICON_SIZES})
    install(DIRECTORY ${MORVANE_PACKAGING_DIR}/icons/${size}x${size} DESTINATION share/icons/hicolor)
  endforeach()
endif()
install(FILES ${MORVANE_PACKAGING_DIR}/morvane.1.gz DESTINATION share/man/man1)
install(FILES ${MORVANE_PACKAGING_SOURCE_DIR}/copyright ${MORVANE_PACKAGING_DIR}/changelog.gz
        DESTINATION share/doc/morvane)
