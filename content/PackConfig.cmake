# Makes the build's forms of the framework configuration document: its gzip form and a header that
# records the document's MD5 digest. Run with -DCONFIG=<config.json> -DCOMPRESSED=<output .bytes>
# -DDIGEST_HEADER=<output .h>.
cmake_minimum_required(VERSION 3.25)
foreach(variable CONFIG COMPRESSED DIGEST_HEADER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PackConfig.cmake needs -D${variable}=...")
  endif()
endforeach()

# The digest is taken over the document's text, as the game reads it: without a byte-order mark.
file(READ "${CONFIG}" head LIMIT 3 HEX)
if(head STREQUAL "efbbbf")
  file(READ "${CONFIG}" text OFFSET 3)
  string(MD5 digest "${text}")
else()
  file(MD5 "${CONFIG}" digest)
endif()
string(TOLOWER "${digest}" digest)

get_filename_component(compressed_dir "${COMPRESSED}" DIRECTORY)
file(MAKE_DIRECTORY "${compressed_dir}")
# The archive is made from the document's own folder so that no path is recorded with it.
get_filename_component(config_dir "${CONFIG}" DIRECTORY)
get_filename_component(config_name "${CONFIG}" NAME)
set(staged "${COMPRESSED}.tmp")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E chdir "${config_dir}"
          ${CMAKE_COMMAND} -DOUT=${staged} -DIN=${config_name} -P "${CMAKE_CURRENT_LIST_DIR}/GzipFile.cmake"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not compress ${CONFIG}")
endif()
file(RENAME "${staged}" "${COMPRESSED}")

# Rewritten only when the digest changes, so that an unchanged document recompiles nothing.
file(CONFIGURE OUTPUT "${DIGEST_HEADER}" CONTENT
"#pragma once
// Made by the build from content/Core/config.json: the MD5 digest of the packaged configuration text.
#define RACER_CONFIG_DIGEST \"@digest@\"
" @ONLY)
