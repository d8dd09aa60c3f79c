# The engine: every source of core/ (with its layer folders), model/, geometry/, win/ and external/
# goes into one object library, linked into libtessarine.so, its diagnostic twin libtessarine_log.so
# (which opens its log file after initialisation) and a static library that the white-box tests link directly.
add_library(tessarine_objects OBJECT)
foreach(dir core model geometry win external)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/core/api/api\\.cpp$")
  target_sources(tessarine_objects PRIVATE ${sources})
endforeach()
target_include_directories(tessarine_objects PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include
                           ${STB_INCLUDE_DIR})
target_link_libraries(tessarine_objects PUBLIC
  PkgConfig::TINYXML2 GLEW::GLEW OpenGL::GL OpenGL::GLX ${GLU_LIBRARY} X11::X11 X11::Xext
  Freetype::Freetype Fontconfig::Fontconfig JPEG::JPEG PNG::PNG Threads::Threads ${CMAKE_DL_LIBS})
# Static locals of inline functions from the standard headers would become STB_GNU_UNIQUE symbols,
# and a single one makes the dynamic loader keep the library for good (dlclose leaves it mapped).
# As weak symbols they let the host really unload the engine. (Only GCC makes such symbols; clang,
# used for the fuzz targets, neither does nor knows the option.)
set(ENGINE_UNLOADABLE_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(ENGINE_UNLOADABLE_OPTIONS -fno-gnu-unique)
endif()
target_compile_options(tessarine_objects PRIVATE ${ENGINE_UNLOADABLE_OPTIONS})

function(add_engine_library name)
  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/core/api/api.cpp)
  target_link_libraries(${name} PRIVATE tessarine_objects)
  target_compile_options(${name} PRIVATE ${ENGINE_UNLOADABLE_OPTIONS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined
                      -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/tessarine.map)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/tessarine.map)
endfunction()
add_engine_library(tessarine)
add_engine_library(tessarine_log)
target_compile_definitions(tessarine_log PRIVATE TESSARINE_OPEN_LOG=1)

add_library(tessarine_static STATIC $<TARGET_OBJECTS:tessarine_objects>)
target_link_libraries(tessarine_static PUBLIC tessarine_objects)

# The RGBA resize must give exactly the per-channel resampler's bits: no fused multiply-adds there,
# whatever the target architecture offers.
set_source_files_properties(${PROJECT_SOURCE_DIR}/external/resampler.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
