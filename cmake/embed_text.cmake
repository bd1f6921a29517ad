# Text of another language that the program writes out as it is (a page's
# script and style sheet) lives in a file of that language and is compiled
# in: a header made at build time holds its bytes.
#
# Included, this file defines
#   quorvik_embed_text(TARGET FILE NAME)
# which makes <build>/embedded/<folder of FILE>/<stem>_<extension>.h from
# FILE (relative to the calling folder) before TARGET compiles, again
# whenever FILE changes. The header defines, in namespace quorvik::embedded,
# NAME as a constexpr std::string_view of FILE's bytes, exactly; it is for
# one source file to include, which then holds the only copy.
#
# Run as a script, it makes one such header:
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<name> -DSHOWN=<relative name>
#         -P cmake/embed_text.cmake
cmake_minimum_required(VERSION 3.20)

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  # Every byte as a \x escape, 24 to a line: any byte goes through as it
  # is, a line ending or a quote included. An escape never runs into the
  # next, as each is followed by a backslash or the closing quote.
  string(REPEAT "[0-9a-f][0-9a-f]" 24 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" hex "${hex}")
  string(REGEX REPLACE "([^\n]+)" "    \"\\1\"" hex "${hex}")
  string(STRIP "${hex}" hex)
  if(hex STREQUAL "")
    set(hex "\"\"")
  endif()
  file(WRITE "${OUTPUT}"
       "// Made from ${SHOWN} by cmake/embed_text.cmake at build time: edit that file.\n"
       "#pragma once\n\n"
       "#include <string_view>\n\n"
       "namespace quorvik::embedded {\n\n"
       "constexpr char ${NAME}Bytes[] =\n    ${hex};\n"
       "constexpr std::string_view ${NAME}{${NAME}Bytes, sizeof ${NAME}Bytes - 1};\n\n"
       "}  // namespace quorvik::embedded\n")
  return()
endif()

set(QUORVIK_EMBED_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(quorvik_embed_text target file name)
  get_filename_component(folder ${file} DIRECTORY)
  get_filename_component(stem ${file} NAME_WLE)
  get_filename_component(extension ${file} LAST_EXT)
  string(SUBSTRING ${extension} 1 -1 extension)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(header ${root}/${folder}/${stem}_${extension}.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${file} -DOUTPUT=${header}
            -DNAME=${name} -DSHOWN=${file} -P ${QUORVIK_EMBED_TEXT_SCRIPT}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${QUORVIK_EMBED_TEXT_SCRIPT}
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${root})
endfunction()
