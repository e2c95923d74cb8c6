# Everything comes from the system's packages (scripts/packages.txt).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(EXPAT REQUIRED)
find_package(GTest REQUIRED)
find_program(WX_CONFIG wx-config REQUIRED)

# FindwxWidgets knows one set of components for a project; the engine and the windows each need their own.
function(tracemill_wx_target name components)
    foreach(kind cxxflags libs)
        execute_process(COMMAND ${WX_CONFIG} --${kind} ${components} OUTPUT_VARIABLE ${kind}
                        COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(${kind} UNIX_COMMAND "${${kind}}")
    endforeach()
    list(REMOVE_ITEM cxxflags -DwxUSE_GUI=0)
    list(TRANSFORM cxxflags REPLACE "^-I" "-isystem")
    add_library(${name} INTERFACE)
    target_compile_options(${name} INTERFACE ${cxxflags})
    target_link_libraries(${name} INTERFACE ${libs})
endfunction()

tracemill_wx_target(WxBase base,xml)
tracemill_wx_target(WxGui base,xml,core,html,propgrid,richtext)

pkg_check_modules(KISSFFT REQUIRED IMPORTED_TARGET kissfft-float)
pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)
if(NOT TRACEMILL_FUZZ)
    find_package(benchmark REQUIRED)
    pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0 x11)
    pkg_check_modules(VLC REQUIRED IMPORTED_TARGET libvlc)
    pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
endif()
