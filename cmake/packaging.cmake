# Installation and packages. Natively, `cmake --install` puts the runner,
# its man page and its bash completion in their usual places under the
# prefix; the Windows build installs the two programs and the README, which
# CPack packs into a ZIP (`cpack -G ZIP` in build/mingw).
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS Quorvik quorvik-report RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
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
  install(FILES ${PROJECT_SOURCE_DIR}/docs/quorvik-report.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/quorvik-report.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME quorvik-report)
endif()

if(WIN32)
  # The ZIP holds the two programs and the README, nothing else.
  add_test(NAME package_zip
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DCPACK=${CMAKE_CPACK_COMMAND}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_package.cmake)
endif()
