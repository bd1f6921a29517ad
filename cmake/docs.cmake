# The runner's man page and bash completion, made when it is built: their
# prose is written by hand in docs/*.in, and quorvik-make-docs fills in the
# lists (file kinds, formats, options) from the tables and the option
# definitions the runner itself is built from. The files made land in
# ${QUORVIK_DOCS_DIR}; packaging.cmake installs them.
add_executable(quorvik-make-docs tools/make_docs.cpp tools/man_lists.cpp
                                 tools/completion_lists.cpp tools/doc_template.cpp
                                 tools/option_facts.cpp)
target_link_libraries(quorvik-make-docs PRIVATE quorvik_command_line)
target_compile_definitions(quorvik-make-docs PRIVATE QUORVIK_VERSION="${QUORVIK_VERSION}")

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # The Windows build's generator is a Windows program: it runs under Wine,
  # which the build's tests need already, in a prefix of its own under the
  # build folder, so that no prefix of the user's or of the tests is made or
  # changed. A CMAKE_CROSSCOMPILING_EMULATOR given to the build is used as
  # it is.
  find_program(QUORVIK_WINE wine REQUIRED)
  set(QUORVIK_DOCS_WINE
      ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/docs/wine WINEARCH=win32
      WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=\;winemenubuilder.exe=d" --unset=DISPLAY
      ${QUORVIK_WINE})
  set_target_properties(quorvik-make-docs PROPERTIES CROSSCOMPILING_EMULATOR "${QUORVIK_DOCS_WINE}")
endif()

set(QUORVIK_DOCS_DIR ${CMAKE_BINARY_DIR}/docs)
set(QUORVIK_MAN_PAGE ${QUORVIK_DOCS_DIR}/quorvik-report.1)
set(QUORVIK_COMPLETION ${QUORVIK_DOCS_DIR}/quorvik-report.bash-completion)
add_custom_command(
  OUTPUT ${QUORVIK_MAN_PAGE} ${QUORVIK_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVIK_DOCS_DIR}
  COMMAND quorvik-make-docs ${PROJECT_SOURCE_DIR}/docs/quorvik-report.1.in ${QUORVIK_MAN_PAGE}
          ${PROJECT_SOURCE_DIR}/docs/quorvik-report.bash-completion.in ${QUORVIK_COMPLETION}
  DEPENDS quorvik-make-docs ${PROJECT_SOURCE_DIR}/docs/quorvik-report.1.in
          ${PROJECT_SOURCE_DIR}/docs/quorvik-report.bash-completion.in
  COMMENT "Making the man page and the bash completion from the runner's tables" VERBATIM)
add_custom_target(quorvik_docs ALL DEPENDS ${QUORVIK_MAN_PAGE} ${QUORVIK_COMPLETION})
