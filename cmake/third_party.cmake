# CLI11, nlohmann/json, RapidJSON and xxHash: header-only packages of the
# build machine (libcli11-dev, nlohmann-json3-dev, rapidjson-dev,
# libxxhash-dev). Both builds, the MinGW cross build among them, see only
# the packages' own headers, through a folder of links that holds those and
# nothing else: a cross build must never search the build machine's whole
# /usr/include. An entry links a header folder, or a lone header (xxhash.h)
# as itself.
set(QUORVIK_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${QUORVIK_THIRD_PARTY_INCLUDE})

foreach(entry "CLI;CLI/CLI.hpp;libcli11-dev" "nlohmann;nlohmann/json.hpp;nlohmann-json3-dev"
              "rapidjson;rapidjson/reader.h;rapidjson-dev"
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

# Expat, the XML parser of the Visual Studio project readers. Natively it is
# the build machine's library (libexpat1-dev). The Windows build cannot link
# that one, so it builds Expat's own CMake project, as a static library with
# its tools, tests, examples and documents off, from the Debian source that
# scripts/setup.sh unpacks in .deps/expat: the same release, with the same
# patches, as the native build's.
add_library(quorvik_expat INTERFACE)
if(WIN32)
  set(QUORVIK_EXPAT_SOURCE ${PROJECT_SOURCE_DIR}/.deps/expat/expat)
  if(NOT EXISTS ${QUORVIK_EXPAT_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "Expat's source is not in .deps/expat: run scripts/setup.sh")
  endif()
  foreach(part TOOLS EXAMPLES TESTS DOCS FUZZERS PKGCONFIG)
    set(EXPAT_BUILD_${part} OFF)
  endforeach()
  set(EXPAT_SHARED_LIBS OFF)
  set(EXPAT_ENABLE_INSTALL OFF)
  # Debian's security patches test "#if XML_DTD == 1", as its own build
  # defines it, while the CMake project's configuration header defines it
  # empty: the header leaves it out and the compiler is given the value.
  # DTD support stays on, and with it the protection against entity
  # expansion.
  set(EXPAT_DTD OFF)
  # Expat is C, built with its own warnings: ours are for our C++.
  get_directory_property(QUORVIK_COMPILE_OPTIONS COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  # Its own project would otherwise ask which rule of link-time optimisation
  # it follows.
  set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
  add_subdirectory(${QUORVIK_EXPAT_SOURCE} ${CMAKE_BINARY_DIR}/expat EXCLUDE_FROM_ALL)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${QUORVIK_COMPILE_OPTIONS}")
  target_compile_definitions(expat PRIVATE XML_DTD=1)
  target_link_libraries(quorvik_expat INTERFACE expat)
else()
  find_package(EXPAT REQUIRED)
  target_link_libraries(quorvik_expat INTERFACE EXPAT::EXPAT)
endif()
