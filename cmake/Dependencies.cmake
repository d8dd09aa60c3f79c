# Third-party libraries, all from the system's packages (tools/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(X11 REQUIRED)
find_package(GLEW REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
find_package(JPEG REQUIRED)  # libjpeg-turbo: texture JPEGs
find_package(PNG REQUIRED)   # libpng: texture PNGs
# stb: the engine's image encoders (glTF export); stb_image's decoder only in the decode benchmark.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(GLU_LIBRARY GLU REQUIRED)
