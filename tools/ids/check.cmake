# Checks that the code of src/ names its resource ids instead of writing their numbers: a
# number passed where a template, control, bitmap, toolbar, menu, command, message or timer
# id goes (also as a choice, "on ? 1 : 2"), or a private constant that numbers one, fails. The names are kept one header per
# kind (see README, "Reading the code").
#   cmake -DSRC=<repository>/src -P tools/ids/check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
    message(FATAL_ERROR "usage: cmake -DSRC=<repository>/src -P check.cmake")
endif()

set(before "(^|[^A-Za-z0-9_])")
set(first_argument
    "item|setItemText|itemText|Dialog|PropertyPage|findDialogTemplate|DrawBitmap|loadBitmap"
    "|loadToolbarBitmap|loadToolbarImage|loadImageListImage|LoadImages|LoadToolBar"
    "|InsertMenuBar|findToolbar|findMenu|accelerators|postMessage|sendPostedEvents"
    "|makeCommandAction|OnTimer|OnCommand")
string(JOIN "" first_argument ${first_argument})
set(second_argument "asMessage|InsertComboBox|makeCommandAction|sendPostedEvents|postMessage")
set(id_constant
    "TemplateId|Template|ComboId|ControlId|FieldId|PaneId|ToolbarId|MenuId|Bitmap|Timer"
    "|Command|Message|ImageList")
string(JOIN "" id_constant ${id_constant})
set(patterns
    "${before}(${first_argument})\\(([^,()]*[?:] *)?[0-9]"
    "${before}(${second_argument})\\([^,()]*, *[0-9]"
    "m_timers\\.(start|kill|isRunning)\\( *[0-9]"
    "control<[A-Za-z]*>\\(this, *[0-9]"
    "comboId [!=]= *[0-9]"
    "constexpr int k[A-Za-z0-9]*(${id_constant}) = *[0-9]")

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT sources)
foreach(source ${sources})
    foreach(pattern ${patterns})
        file(STRINGS "${SRC}/${source}" hits REGEX "${pattern}")
        foreach(hit ${hits})
            string(STRIP "${hit}" hit)
            list(APPEND failures "${source}: ${hit}")
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(REMOVE_DUPLICATES failures)
    list(LENGTH failures count)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "${count} id(s) written as numbers, not by name:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every resource id by name")
