# Each layer is an OBJECT library built from every .cpp below its folder. Executables link the
# layers they need directly, so every object file (and every static registrar in it) is kept.
#
# Layers include each other as "engine/...", "framework/...": a layer sees only its own folder and
# the folders of the layers it links, because each layer's include root is a build-tree folder
# holding a single link to its own sources. Including a higher layer fails to compile.

set(RACER_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)
include(BuildSpeed)

function(racer_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                         -Woverloaded-virtual -Wno-missing-field-initializers)
  if(RACER_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(racer_sanitize target)
  if(RACER_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# racer_layer(NAME <name> [DEPENDS layers...] [LIBS third-party targets...])
function(racer_layer)
  cmake_parse_arguments(L "" "NAME" "DEPENDS;LIBS" ${ARGN})
  set(root ${RACER_INCLUDE_ROOTS}/${L_NAME})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${L_NAME})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${L_NAME} ${root}/${L_NAME} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_NAME}/*.cpp)
  if(sources)
    add_library(${L_NAME} OBJECT ${sources})
    target_include_directories(${L_NAME} PUBLIC ${root})
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPENDS} ${L_LIBS})
    # Reflected types take their module name from the layer that compiles their registration.
    target_compile_definitions(${L_NAME} PRIVATE RACER_MODULE="${L_NAME}")
    racer_warnings(${L_NAME})
    racer_sanitize(${L_NAME})
    racer_build_speed(${L_NAME})
  else()
    # A layer with no sources yet still carries its include root and dependencies.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${root})
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPENDS} ${L_LIBS})
  endif()
endfunction()

# racer_game_layer(NAME <target> FOLDERS <folders below game/...> [DEPENDS targets...])
#
# The game is itself built in layers, bottom to top (see game/CMakeLists.txt). Each game layer is an
# OBJECT library made from every .cpp below its folders; its include root holds a link to each of its
# folders only (game/<folder>), so a game layer sees its own folders and those of the layers it depends
# on, and including a header of a higher game layer fails to compile. Every game layer keeps the module
# name "game" for the types it registers.
function(racer_game_layer)
  cmake_parse_arguments(L "" "NAME" "FOLDERS;DEPENDS" ${ARGN})
  set(root ${RACER_INCLUDE_ROOTS}/${L_NAME})
  set(sources "")
  foreach(folder IN LISTS L_FOLDERS)
    get_filename_component(parent ${root}/game/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/game/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/game/${folder} ${root}/game/${folder} SYMBOLIC)
    endif()
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${L_NAME} OBJECT ${sources})
  target_include_directories(${L_NAME} PUBLIC ${root})
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPENDS})
  target_compile_definitions(${L_NAME} PRIVATE RACER_MODULE="game")
  racer_warnings(${L_NAME})
  racer_sanitize(${L_NAME})
  racer_build_speed(${L_NAME})
  set_property(GLOBAL APPEND PROPERTY RACER_GAME_LAYERS ${L_NAME})
  set_property(GLOBAL PROPERTY RACER_GAME_LAYER_FOLDERS_${L_NAME} ${L_FOLDERS})
endfunction()

# racer_executable(NAME <name> SOURCES ... LAYERS ... [LIBS ...])
# The layer "game" stands for every game layer: each is linked directly, so all their objects are kept.
function(racer_executable)
  cmake_parse_arguments(E "" "NAME" "SOURCES;LAYERS;LIBS" ${ARGN})
  if("game" IN_LIST E_LAYERS)
    get_property(game_layers GLOBAL PROPERTY RACER_GAME_LAYERS)
    list(TRANSFORM E_LAYERS REPLACE "^game$" "${game_layers}")
  endif()
  add_executable(${E_NAME} ${E_SOURCES})
  target_link_libraries(${E_NAME} PRIVATE ${E_LAYERS} ${E_LIBS})
  target_compile_definitions(${E_NAME} PRIVATE RACER_MODULE="${E_NAME}")
  racer_warnings(${E_NAME})
  racer_sanitize(${E_NAME})
  racer_build_speed(${E_NAME})
endfunction()
