# CLI11, nlohmann/json and xxHash: header-only packages of the build
# machine (libcli11-dev, nlohmann-json3-dev, libxxhash-dev). Both builds,
# the MinGW cross build among them, see only the packages' own headers,
# through a folder of links that holds those and nothing else: a cross
# build must never search the build machine's whole /usr/include. An entry
# links a header folder, or a lone header (xxhash.h) as itself.
set(QUORVIK_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${QUORVIK_THIRD_PARTY_INCLUDE})

foreach(entry "CLI;CLI/CLI.hpp;libcli11-dev" "nlohmann;nlohmann/json.hpp;nlohmann-json3-dev"
              "xxhash.h;xxhash.h;libxxhash-dev")
  list(GET entry 0 folder)
  list(GET entry 1 header)
  list(GET entry 2 package)
  find_path(QUORVIK_${folder}_ROOT ${header} PATHS /usr/include /usr/local/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT QUORVIK_${folder}_ROOT)
    message(FATAL_ERROR "${header} not found: install ${package} (scripts/setup.sh does)")
  endif()
  file(CREATE_LINK ${QUORVIK_${folder}_ROOT}/${folder} ${QUORVIK_THIRD_PARTY_INCLUDE}/${folder}
       SYMBOLIC)
endforeach()

add_library(quorvik_third_party INTERFACE)
target_include_directories(quorvik_third_party SYSTEM INTERFACE ${QUORVIK_THIRD_PARTY_INCLUDE})
