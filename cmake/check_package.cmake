# Makes the Windows ZIP with CPack and checks what it holds.
#   cmake -DBUILD_DIR=<build/mingw> -DCPACK=<cpack> -P cmake/check_package.cmake
file(REMOVE_RECURSE ${BUILD_DIR}/package)
execute_process(COMMAND ${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB zips ${BUILD_DIR}/package/*.zip)
list(LENGTH zips count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} ZIP files: ${zips}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zips} OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
string(REPLACE "\n" ";" entries "${listing}")
list(REMOVE_ITEM entries "" "docs/")
list(SORT entries)
set(expected Quorvik.exe README.md docs/ARCHITECTURE.md docs/counting.md
    docs/quorvik-report.schema.json docs/quorvik-report.txt docs/screenshot-idle.png
    quorvik-report.exe)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "the ZIP holds '${entries}', not '${expected}'")
endif()
set(unpacked ${BUILD_DIR}/package/unpacked)
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zips} WORKING_DIRECTORY ${unpacked})
foreach(program Quorvik.exe quorvik-report.exe)
  execute_process(COMMAND ${OBJDUMP} -p ${unpacked}/${program} OUTPUT_VARIABLE header)
  if(NOT header MATCHES "large address aware")
    message(FATAL_ERROR "${program} is not large address aware:\n${header}")
  endif()
endforeach()
message(STATUS "${zips} holds ${entries}")
