# The interface's translations: translations/morvane_<language>.ts, compiled by Qt's lrelease into
# the run directory's translations/ folder (installed with the rest of it). Debian 12's
# qt6-l10n-tools ships lupdate and lrelease without Qt's LinguistTools CMake package, so they are
# called directly.
#
# After new or changed texts in app/: cmake --build build --target update_translations (lupdate
# over app/ into every .ts file), translate the entries it marks unfinished, and build.
find_program(MORVANE_LUPDATE lupdate PATHS /usr/lib/qt6/bin NO_DEFAULT_PATH)
find_program(MORVANE_LUPDATE lupdate)
find_program(MORVANE_LRELEASE lrelease PATHS /usr/lib/qt6/bin NO_DEFAULT_PATH)
find_program(MORVANE_LRELEASE lrelease)
if(NOT MORVANE_LUPDATE OR NOT MORVANE_LRELEASE)
  message(FATAL_ERROR "lupdate and lrelease of Qt 6 not found (Debian package qt6-l10n-tools)")
endif()

file(GLOB MORVANE_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/morvane_*.ts)
set(qm_files)
foreach(ts ${MORVANE_TS_FILES})
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${MORVANE_RUN_DIR}/translations/${name}.qm)
  add_custom_command(OUTPUT ${qm}
                     COMMAND ${MORVANE_LRELEASE} -silent ${ts} -qm ${qm}
                     DEPENDS ${ts} COMMENT "Compiling ${name}.qm" VERBATIM)
  list(APPEND qm_files ${qm})
endforeach()
add_custom_target(translations ALL DEPENDS ${qm_files})
add_dependencies(morvane translations)

add_custom_target(update_translations
                  COMMAND ${MORVANE_LUPDATE} -silent -locations none -no-obsolete app -ts ${MORVANE_TS_FILES}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
