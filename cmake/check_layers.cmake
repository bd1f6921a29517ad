# Fails when an include points up the layers, or when a file of the portable
# core includes an operating-system header or is a platform file.
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layers.cmake
#
# Each folder may include its own headers and those of the folders listed
# for it, nothing else.
cmake_minimum_required(VERSION 3.20)

set(allowed_support support)
set(allowed_count count support)
set(allowed_projects projects support)
set(allowed_run run count projects support)
set(allowed_estate estate run count projects support)
set(allowed_host host estate run count projects support)
set(allowed_app app host run count projects support)
set(allowed_tools tools host estate run count projects support)
set(core_folders support count projects run estate)
set(os_headers "windows\\.h|unistd\\.h|fcntl\\.h|dirent\\.h|spawn\\.h|signal\\.h|langinfo\\.h|pthread\\.h|sys/.*|commctrl\\.h|commdlg\\.h")

set(faults "")
foreach(folder support count projects run estate host app tools)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    if(folder IN_LIST core_folders AND name MATCHES "_(posix|win32)\\.(h|cpp)$")
      list(APPEND faults "${name}: a platform file in the portable core (it belongs in host/)")
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target IN_LIST allowed_${folder})
          list(APPEND faults "${name}: includes ${target}/, above ${folder}/")
        endif()
      elseif(folder IN_LIST core_folders AND line MATCHES "#[ \t]*include[ \t]*<(${os_headers})>")
        list(APPEND faults "${name}: includes the operating-system header <${CMAKE_MATCH_1}>")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
