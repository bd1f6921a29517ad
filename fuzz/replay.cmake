# The fuzz targets of this folder built natively, without the fuzzer, each
# against replay_main.cpp, and run by the test command: one test per target
# (fuzz_replay_<target>) feeds it its seed corpus, fuzz/corpus/<target>/,
# and every input kept in fuzz/findings/<target>/, so that what a fuzzer
# once found stays fixed in every build the tests run in. Included by
# tests/CMakeLists.txt.

# FuzzedDataProvider, the header that reads typed values out of an input,
# comes with clang (which the fuzz preset needs anyway). The replay copies
# that one header into the build: clang's other headers are not for g++.
find_program(QUORVIK_CLANG NAMES clang++ clang)
if(QUORVIK_CLANG)
  execute_process(COMMAND ${QUORVIK_CLANG} -print-resource-dir
                  OUTPUT_VARIABLE QUORVIK_CLANG_RESOURCES OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(QUORVIK_DATA_PROVIDER ${QUORVIK_CLANG_RESOURCES}/include/fuzzer/FuzzedDataProvider.h)
endif()
set(QUORVIK_REPLAY_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/fuzz-replay-include)
if(QUORVIK_CLANG AND EXISTS ${QUORVIK_DATA_PROVIDER})
  configure_file(${QUORVIK_DATA_PROVIDER} ${QUORVIK_REPLAY_INCLUDE}/fuzzer/FuzzedDataProvider.h
                 COPYONLY)
  set(QUORVIK_HAVE_DATA_PROVIDER TRUE)
endif()

file(GLOB QUORVIK_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(source ${QUORVIK_FUZZ_SOURCES})
  get_filename_component(file ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" target ${file})
  file(STRINGS ${source} provided REGEX "FuzzedDataProvider\\.h")
  if(provided AND NOT QUORVIK_HAVE_DATA_PROVIDER)
    message(WARNING "fuzz_replay_${target} needs clang's fuzzer/FuzzedDataProvider.h: "
                    "install clang (scripts/setup.sh) for its findings to be replayed")
    continue()
  endif()
  add_executable(replay_${target} ${source} ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
  target_include_directories(replay_${target} SYSTEM PRIVATE ${QUORVIK_REPLAY_INCLUDE})
  target_link_libraries(replay_${target} PRIVATE quorvik_host)
  target_compile_definitions(replay_${target} PRIVATE QUORVIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME fuzz_replay_${target}
           COMMAND replay_${target} ${CMAKE_CURRENT_LIST_DIR}/corpus/${target}
                   ${CMAKE_CURRENT_LIST_DIR}/findings/${target})
  set_tests_properties(fuzz_replay_${target} PROPERTIES LABELS fuzz)
endforeach()
