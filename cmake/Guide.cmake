# The user guide: the Markdown pages of docs/guide/<language>/ made into HTML by tools/build_guide.py
# (python3-markdown) in the run directory's Guide/ folder, Russian at its top and every other
# language in a folder of its own, with the screenshots the tests renew (docs/screenshots/, the
# English ones from docs/screenshots/en/ over the Russian ones). The install rules ship it with the
# rest of the run directory.
# Debian's interpreter, which sees Debian's python3-markdown (a python3 first on PATH may not).
find_program(MORVANE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(MORVANE_GUIDE_DIR ${MORVANE_RUN_DIR}/Guide)
set(guide_source_dir ${PROJECT_SOURCE_DIR}/docs/guide)
file(GLOB guide_pages CONFIGURE_DEPENDS ${guide_source_dir}/*/*.md)
file(GLOB guide_screenshots CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)
file(GLOB guide_screenshots_en CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screenshots/en/*.png)
set(guide_stamp ${CMAKE_BINARY_DIR}/guide.stamp)
set(guide_copy_en)
if(guide_screenshots_en)
  set(guide_copy_en COMMAND ${CMAKE_COMMAND} -E copy ${guide_screenshots_en} ${MORVANE_GUIDE_DIR}/en/images)
endif()
add_custom_command(OUTPUT ${guide_stamp}
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${MORVANE_GUIDE_DIR}
                   COMMAND ${MORVANE_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/build_guide.py ${guide_source_dir} ${MORVANE_GUIDE_DIR}
                   COMMAND ${CMAKE_COMMAND} -E copy ${guide_source_dir}/guide.css ${MORVANE_GUIDE_DIR}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVANE_GUIDE_DIR}/images ${MORVANE_GUIDE_DIR}/en/images
                   COMMAND ${CMAKE_COMMAND} -E copy ${guide_screenshots} ${MORVANE_GUIDE_DIR}/images
                   COMMAND ${CMAKE_COMMAND} -E copy ${guide_screenshots} ${MORVANE_GUIDE_DIR}/en/images
                   ${guide_copy_en}
                   COMMAND ${CMAKE_COMMAND} -E touch ${guide_stamp}
                   DEPENDS ${guide_pages} ${guide_screenshots} ${guide_screenshots_en} ${guide_source_dir}/guide.css
                           ${PROJECT_SOURCE_DIR}/tools/build_guide.py
                   COMMENT "Building the user guide" VERBATIM)
add_custom_target(user_guide ALL DEPENDS ${guide_stamp})
add_dependencies(morvane user_guide)
