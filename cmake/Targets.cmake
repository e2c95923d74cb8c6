# The four kinds of code in the tree. A kind is a set of flags with one precompiled header.

function(tracemill_define_kind kind)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OPTIONS;LIBRARIES;HEADERS")
    add_library(${kind}Flags INTERFACE)
    target_compile_options(${kind}Flags INTERFACE ${arg_OPTIONS})
    target_include_directories(${kind}Flags INTERFACE ${CMAKE_SOURCE_DIR}/Source)
    target_link_libraries(${kind}Flags INTERFACE ${arg_LIBRARIES})

    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Precompiled.cpp CONTENT "")
    add_library(${kind}Headers OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/Precompiled.cpp)
    target_link_libraries(${kind}Headers PRIVATE ${kind}Flags)
    target_precompile_headers(${kind}Headers PRIVATE ${arg_HEADERS})
    # A precompiled header holds its checkout's paths, so ccache hashes this in its place; the headers within it
    # are still checked through each file's dependency list.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CMakeFiles/${kind}Headers.dir/cmake_pch.hxx.pch.sum CONTENT "${arg_HEADERS}")
endfunction()

function(tracemill_use_kind target kind)
    target_link_libraries(${target} PRIVATE ${kind}Flags)
    target_precompile_headers(${target} REUSE_FROM ${kind}Headers)
endfunction()

set(engineHeaders <algorithm> <array> <chrono> <cmath> <functional> <map> <memory> <optional> <span> <string>
    <unordered_map> <vector> <wx/filename.h> <wx/string.h> <wx/xml/xml.h>)
set(guiHeaders ${engineHeaders} <wx/wx.h> <wx/dcbuffer.h> <wx/grid.h> <wx/listctrl.h> <wx/propgrid/propgrid.h>
    <wx/spinctrl.h>)
set(testHeaders <gmock/gmock.h> <gtest/gtest.h> <Support/Engine/Printers.h>)

tracemill_define_kind(Engine OPTIONS -DwxUSE_GUI=0 LIBRARIES WxBase ZLIB::ZLIB HEADERS ${engineHeaders})
tracemill_define_kind(Gui LIBRARIES WxGui HEADERS ${guiHeaders})
# Test bodies are mostly macros: optimising them costs far more time than it saves.
set(testOptions -O0 -I${CMAKE_SOURCE_DIR}/Tests)
tracemill_define_kind(EngineTest OPTIONS ${testOptions} LIBRARIES EngineFlags GTest::gmock HEADERS ${engineHeaders} ${testHeaders})
tracemill_define_kind(GuiTest OPTIONS ${testOptions} LIBRARIES GuiFlags GTest::gmock HEADERS ${guiHeaders} ${testHeaders})

# The folders of Source/, lowest first.
file(STRINGS ${CMAKE_SOURCE_DIR}/Source/layers.txt TRACEMILL_LAYERS REGEX "^[A-Z]")
list(TRANSFORM TRACEMILL_LAYERS REPLACE ":.*" "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/layers.txt)
set(TRACEMILL_WINDOWLESS "^(Platform|Engine/)")
# A source in a folder that layers.txt does not name would silently go unbuilt.
file(GLOB_RECURSE allSources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/Source ${CMAKE_SOURCE_DIR}/Source/*.cpp)
foreach(source IN LISTS allSources)
    set(placed OFF)
    foreach(layer IN LISTS TRACEMILL_LAYERS)
        string(FIND "${source}" "${layer}/" at)
        if(at EQUAL 0)
            set(placed ON)
        endif()
    endforeach()
    if(NOT placed)
        message(FATAL_ERROR "Source/${source} lies in no folder that Source/layers.txt names: give its folder a line there")
    endif()
endforeach()
if(TRACEMILL_FUZZ)
    list(FILTER TRACEMILL_LAYERS INCLUDE REGEX ${TRACEMILL_WINDOWLESS})
endif()
