# Installation and packages. Natively, `cmake --install` puts the runner,
# its man page and its bash completion in their usual places under the
# prefix; the Windows build installs the two programs, the README and the
# documents it points to (the man page as text), which CPack packs into a
# ZIP (`cpack -G ZIP` in build/mingw writes build/mingw/package/). The man
# page and the completion are made by the build (cmake/docs.cmake).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)

if(WIN32)
  install(TARGETS Quorvik quorvik-report RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
  # The man page, for a machine without man.
  find_program(QUORVIK_GROFF groff REQUIRED)
  set(QUORVIK_MAN_TEXT ${CMAKE_BINARY_DIR}/quorvik-report.txt)
  add_custom_command(
    OUTPUT ${QUORVIK_MAN_TEXT}
    COMMAND ${QUORVIK_GROFF} -t -man -Tutf8 -P-cbou ${QUORVIK_MAN_PAGE} > ${QUORVIK_MAN_TEXT}
    DEPENDS ${QUORVIK_MAN_PAGE} VERBATIM)
  add_custom_target(quorvik_man_text ALL DEPENDS ${QUORVIK_MAN_TEXT})
  install(FILES ${QUORVIK_MAN_TEXT} ${PROJECT_SOURCE_DIR}/docs/quorvik-report.schema.json
                ${PROJECT_SOURCE_DIR}/docs/counting.md ${PROJECT_SOURCE_DIR}/docs/ARCHITECTURE.md
                ${PROJECT_SOURCE_DIR}/docs/screenshot-idle.png
          DESTINATION docs)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Quorvik)
  set(CPACK_PACKAGE_VENDOR Quorvik)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  include(CPack)
else()
  install(TARGETS quorvik-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUORVIK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${QUORVIK_COMPLETION}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME quorvik-report)
endif()

if(WIN32)
  # The ZIP holds the two programs, the README and its documents, nothing
  # else; both programs may use 4 GB.
  add_test(NAME package_zip
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DCPACK=${CMAKE_CPACK_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_package.cmake)
endif()
