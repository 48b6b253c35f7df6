# Checks the folders of src/ against their layers: every #include "folder/File.h" between two
# folders must run from a layer down to a lower one. A folder that is in no layer, two
# folders of one layer that include each other and an include that runs up all fail, so the
# folders can form no cycle. A page that includes the store's headers fails too.
#   cmake -DSRC=<repository>/src -P tools/layers/check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
    message(FATAL_ERROR "usage: cmake -DSRC=<repository>/src -P check.cmake")
endif()

# From the program down to the platform; folders of one line are one layer and never include
# each other. "." is src/ itself (main.cpp). The world's cities and clocks are logic below the
# other features' logic: the home clock shows them. Keep README's "Layout" in step with this list.
set(layers
    "program: ."
    "frame: app"
    "pages: home/ui world/ui converter/ui planner/ui expenses/ui"
    "page kit: pagekit"
    "logic: home converter planner expenses seeding"
    "city logic: world"
    "storage: storage"
    "base: base"
    "platform: platform"
    "resources: resources")

set(rank 0)
foreach(line ${layers})
    string(REGEX REPLACE ":.*" "" layer_name "${line}")
    string(REGEX REPLACE "^[^:]*: *" "" folders "${line}")
    string(REPLACE " " ";" folders "${folders}")
    foreach(folder ${folders})
        set(rank_of_${folder} ${rank})
        set(layer_of_${folder} ${layer_name})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

function(folder_of path out)
    get_filename_component(dir "${path}" DIRECTORY)
    if(dir STREQUAL "")
        set(dir ".")
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT sources)
foreach(source ${sources})
    folder_of("${source}" from)
    if(NOT DEFINED rank_of_${from})
        list(APPEND failures "${source}: folder ${from} is in no layer")
        continue()
    endif()
    file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
        folder_of("${header}" to)
        if(to STREQUAL from)
            continue()
        endif()
        if(NOT DEFINED rank_of_${to})
            list(APPEND failures "${source}: includes ${header} from ${to}, a folder in no layer")
            continue()
        endif()
        # Pages reach the store only through their feature's logic.
        if(layer_of_${from} STREQUAL "pages" AND
           (to STREQUAL "storage" OR header STREQUAL "platform/ObjectStore.h"))
            list(APPEND failures "${source}: includes ${header}: a page reaches the store only through its feature's logic")
            continue()
        endif()
        if(rank_of_${to} GREATER rank_of_${from})
            continue()
        endif()
        if(rank_of_${to} EQUAL rank_of_${from})
            list(APPEND failures
                 "${source}: includes ${header}: ${from} and ${to} are both ${layer_of_${to}}")
        else()
            list(APPEND failures
                 "${source}: includes ${header}: ${layer_of_${from}} (${from}) runs up to ${layer_of_${to}} (${to})")
        endif()
    endforeach()
endforeach()

if(failures)
    list(LENGTH failures count)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "${count} include(s) against the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include between folders runs down the layers")
