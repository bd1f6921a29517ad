# Fails when an include points up the layers, when a file of the portable
# core includes an operating-system header or is a platform file, or when a
# folder of sources is in no layer.
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layers.cmake
#
# Each folder may include its own headers and those of the folders listed
# for it, nothing else; a folder listed for another stands for itself and
# every folder inside it. The estate's folders are layers of their own.
cmake_minimum_required(VERSION 3.20)

set(below_run run count projects support)
set(layers
    support
    count
    projects
    run
    estate/data
    estate/plan
    estate/diff
    estate/html
    estate/estate_page
    estate/diff_page
    estate/commands
    host
    app
    tools)
set(allowed_support support)
set(allowed_count count support)
set(allowed_projects projects support)
set(allowed_run ${below_run})
set(allowed_estate/data estate/data ${below_run})
set(allowed_estate/plan estate/plan ${below_run})
set(allowed_estate/diff estate/diff estate/data ${below_run})
set(allowed_estate/html estate/html estate/data ${below_run})
set(allowed_estate/estate_page estate/estate_page estate/html estate/data ${below_run})
set(allowed_estate/diff_page estate/diff_page estate/html estate/diff estate/data ${below_run})
set(allowed_estate/commands estate ${below_run})
set(allowed_host host estate ${below_run})
set(allowed_app app host ${below_run})
set(allowed_tools tools host estate ${below_run})
set(core_folders support count projects run estate/data estate/plan estate/diff estate/html
                 estate/estate_page estate/diff_page estate/commands)
set(os_headers "windows\\.h|unistd\\.h|fcntl\\.h|dirent\\.h|spawn\\.h|signal\\.h|langinfo\\.h|pthread\\.h|sys/.*|commctrl\\.h|commdlg\\.h")

# True when the folder target is one that folder may include.
function(may_include folder target result)
  foreach(allowed ${allowed_${folder}})
    if(target STREQUAL allowed OR target MATCHES "^${allowed}/")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

set(faults "")

# Every folder of the product's C++ is a layer: a new one must say where it
# stands.
foreach(top support count projects run estate host app tools)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp)
  foreach(file ${sources})
    get_filename_component(dir ${file} DIRECTORY)
    file(RELATIVE_PATH dir ${SOURCE_DIR} ${dir})
    if(NOT dir IN_LIST layers)
      list(APPEND faults "${dir}/: a folder of sources in no layer (name it in cmake/check_layers.cmake)")
    endif()
  endforeach()
endforeach()

foreach(folder ${layers})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    if(folder IN_LIST core_folders AND name MATCHES "_(posix|win32)\\.(h|cpp)$")
      list(APPEND faults "${name}: a platform file in the portable core (it belongs in host/)")
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_/]+)/[^/\"]+\"")
        set(target ${CMAKE_MATCH_1})
        may_include(${folder} ${target} allowed)
        if(NOT allowed)
          list(APPEND faults "${name}: includes ${target}/, above ${folder}/")
        endif()
      elseif(folder IN_LIST core_folders AND line MATCHES "#[ \t]*include[ \t]*<(${os_headers})>")
        list(APPEND faults "${name}: includes the operating-system header <${CMAKE_MATCH_1}>")
      endif()
    endforeach()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
