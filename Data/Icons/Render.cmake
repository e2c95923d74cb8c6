# cmake -D GLYPHS=<bootstrap-icons folder> -D RSVG=<rsvg-convert> -D CONVERT=<convert> -D WORK=<scratch folder>
#       -D OUTPUT=<icon folder> -P Render.cmake
#
# Renders the icons of icons.txt into every size folder. Starting a program for each picture would take a minute, so
# the icons of one size are drawn as one tall strip, which is then cut.

cmake_minimum_required(VERSION 3.25)

set(folderSizes 16 20 24 28 32)
set(badgeCutOut [[<clipPath id="badge"><path d="M0 0H16V9.3A4.9 4.9 0 0 0 9.3 16H0Z"/></clipPath>]])

# The drawing of one "glyph:colour".
function(draw_glyph layer result)
    string(REPLACE ":" ";" layer ${layer})
    list(GET layer 0 glyph)
    list(GET layer 1 colour)
    if(NOT DEFINED colour_${colour})
        message(FATAL_ERROR "icons.txt: unknown colour '${colour}'")
    endif()
    set(file ${CMAKE_CURRENT_LIST_DIR}/Glyphs/${glyph}.svg)
    if(NOT EXISTS ${file})
        set(file ${GLYPHS}/${glyph}.svg)
    endif()
    file(READ ${file} drawing)
    set(${result} "<g color='#${colour_${colour}}'>${drawing}</g>" PARENT_SCOPE)
endfunction()

function(draw_icon name layers result)
    set(icon "")
    foreach(layer IN LISTS layers)
        if(layer MATCHES "^\\+(.*)")
            draw_glyph(${CMAKE_MATCH_1} glyph)
            set(icon "<g clip-path='url(#badge)'>${icon}</g><g transform='translate(8 8) scale(0.5)'>${glyph}</g>")
        else()
            draw_glyph(${layer} glyph)
            string(APPEND icon "${glyph}")
        endif()
    endforeach()
    if(name MATCHES "^category_")
        string(PREPEND icon "<rect width='16' height='16'/>")
    endif()
    set(${result} "${icon}" PARENT_SCOPE)
endfunction()

function(render_strip size)
    string(REPLACE "x" ";" sides ${size})
    list(GET sides 0 width)
    list(GET sides 1 height)
    set(strip "")
    set(y 0)
    foreach(name IN LISTS names_${size})
        draw_icon(${name} "${layers_${name}}" icon)
        # Every glyph says that it is 16 units high, whatever its shape.
        math(EXPR percent "${height} * 100 / 16")
        string(APPEND strip "<g transform='translate(0 ${y}) scale(${percent}e-2)'>${icon}</g>\n")
        math(EXPR y "${y} + ${height}")
    endforeach()
    file(WRITE ${WORK}/${size}.svg
        "<svg xmlns='http://www.w3.org/2000/svg' width='${width}' height='${y}'>${badgeCutOut}\n${strip}</svg>\n")

    foreach(folderSize IN LISTS folderSizes)
        math(EXPR percent "${folderSize} * 100 / 16")
        math(EXPR tileWidth "${width} * ${folderSize} / 16")
        math(EXPR tileHeight "${height} * ${folderSize} / 16")
        execute_process(
            COMMAND ${RSVG} --zoom ${percent}e-2 ${size}.svg
            COMMAND ${CONVERT} -limit thread 1 png:- -crop ${tileWidth}x${tileHeight} +repage -strip PNG32:%d.png
            WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)

        set(folder ${OUTPUT}/${folderSize}x${folderSize})
        file(MAKE_DIRECTORY ${folder})
        set(index 0)
        foreach(name IN LISTS names_${size})
            file(RENAME ${WORK}/${index}.png ${folder}/${name}.png)
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
endfunction()

set(sizes "")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/icons.txt lines REGEX "^[^#]")
foreach(line IN LISTS lines)
    if(line MATCHES "^= +([a-z]+) +([0-9a-f]+)$")
        set(colour_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
        continue()
    endif()
    string(REGEX MATCHALL "[^ ]+" words "${line}")
    list(POP_FRONT words name)
    set(size 16x16)
    if(words MATCHES "^[0-9]+x[0-9]+;")
        list(POP_FRONT words size)
    endif()
    set(layers_${name} ${words})
    list(APPEND names_${size} ${name})
    list(APPEND sizes ${size})
endforeach()

file(MAKE_DIRECTORY ${WORK})
list(REMOVE_DUPLICATES sizes)
foreach(size IN LISTS sizes)
    render_strip(${size})
endforeach()
