# Third-party libraries, all from Debian packages (tools/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS system)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

if(RACER_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(RACER_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet's CMake config gives include dirs and library names rather than a target.
add_library(racer_bullet INTERFACE)
target_include_directories(racer_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(racer_bullet INTERFACE ${BULLET_LIBRARIES})

# Dear ImGui and stb come as sources/headers.
add_library(racer_stb INTERFACE)
target_include_directories(racer_stb SYSTEM INTERFACE /usr/include/stb)
# Debian builds the stb implementations into libstb (the OGG header reader uses its stb_vorbis).
target_link_libraries(racer_stb INTERFACE stb)
