# The web build (tools/web): the same layers, compiled by emscripten against the libraries that
# tools/web builds from Debian's source packages into CURBSIDE_WEB_PREFIX. The browser game
# (`curbside_page`) and the game that runs scripts under Node (`curbside_headless`) are compiled
# once and differ only in how they are linked; each is a curbside.js with its curbside.wasm in a
# folder of its own, installed as the component of its name.
set(prefix ${CURBSIDE_WEB_PREFIX})
if(NOT EXISTS ${prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "CURBSIDE_WEB_PREFIX='${prefix}' holds no libraries; build the web game with tools/web")
endif()

# Exceptions are caught in the game (malformed files), which emscripten leaves off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's libc++ 13 has the coroutine types only under std::experimental, which its clang 14
# still takes but warns about (engine/core/Coroutine.h picks them).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The header-only libraries come from the installed Debian packages, by themselves: the rest of
# /usr/include is the build machine's C library, not the page's.
set(debian_headers ${CMAKE_BINARY_DIR}/debian-headers)
foreach(dir nlohmann glm)
  if(NOT EXISTS ${debian_headers}/${dir})
    file(MAKE_DIRECTORY ${debian_headers})
    file(CREATE_LINK /usr/include/${dir} ${debian_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(web_libraries INTERFACE)
# SDL's own folder comes first, ahead of the compatibility headers emscripten keeps under the same names.
target_include_directories(web_libraries INTERFACE ${prefix}/include/SDL2)
target_include_directories(web_libraries SYSTEM INTERFACE ${prefix}/include ${prefix}/include/bullet ${debian_headers})
foreach(lib SDL2_ttf freetype SDL2 BulletDynamics BulletCollision LinearMath pugixml png16 jpeg z)
  target_link_libraries(web_libraries INTERFACE ${prefix}/lib/lib${lib}.a)
endforeach()

curbside_library(engine engine)
curbside_layer_includes(engine PUBLIC engine)
target_link_libraries(engine PUBLIC web_libraries)
target_compile_definitions(engine PUBLIC CURBSIDE_VERSION="${PROJECT_VERSION}" PRIVATE CURBSIDE_CONTENT_FROM_BIN="../content")

curbside_library(frontend frontend)
curbside_layer_includes(frontend PUBLIC frontend)
target_link_libraries(frontend PUBLIC engine)

curbside_library(sdk sdk)
curbside_layer_includes(sdk PUBLIC sdk)
target_link_libraries(sdk PUBLIC engine)

curbside_library(game game)
curbside_layer_includes(game PUBLIC game)
target_link_libraries(game PUBLIC engine sdk)

add_library(backends STATIC ${CMAKE_SOURCE_DIR}/app/BackEnds.cpp)
curbside_layer_includes(backends PUBLIC backends)
target_link_libraries(backends PUBLIC game)

file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/app/BackEnds.cpp)
add_library(app OBJECT ${app_sources})
# A page has no window icon; the folder is named only so that the desktop code reads the same.
target_compile_definitions(app PRIVATE CURBSIDE_ICON_FROM_BIN="../icons")
curbside_layer_includes(app PRIVATE app)
target_link_libraries(app PUBLIC backends frontend)

foreach(kind page headless)
  add_executable(curbside_${kind})
  target_link_libraries(curbside_${kind} PRIVATE app)
  set_target_properties(curbside_${kind} PROPERTIES OUTPUT_NAME curbside SUFFIX .js
                                                    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${kind})
  target_link_options(curbside_${kind} PRIVATE -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1
                      -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304
                      "-sEXPORTED_FUNCTIONS=[\"_main\",\"_curbside_command\"]"
                      "-sEXPORTED_RUNTIME_METHODS=[\"cwrap\"]")
endforeach()

# Under Node the program reads and writes the machine's files, as the desktop game does.
target_link_options(curbside_headless PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/node-pre.js")
set_property(TARGET curbside_headless APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/node-pre.js)
install(FILES ${CMAKE_BINARY_DIR}/headless/curbside.js ${CMAKE_BINARY_DIR}/headless/curbside.wasm
        DESTINATION . COMPONENT headless EXCLUDE_FROM_ALL)

# SDL's emscripten audio needs the two library functions of library-functions.json (read from a
# file: their names start with '$') to resume the browser's sound on the first touch or key.
# The interface font is Debian's DejaVu Sans.
set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(curbside_page PRIVATE -lidbfs.js
                    -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library-functions.json
                    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js"
                    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
                    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
                    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET curbside_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/pre.js)
# The page around the game (its loading bar and messages, touch and zoom settings), what it
# loads, and the manifest and icons for a phone's home screen.
install(FILES ${CMAKE_BINARY_DIR}/page/curbside.js ${CMAKE_BINARY_DIR}/page/curbside.wasm
              ${CMAKE_BINARY_DIR}/page/curbside.data ${CMAKE_SOURCE_DIR}/app/web/index.html
              ${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest DESTINATION . COMPONENT page EXCLUDE_FROM_ALL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/icons/ DESTINATION icons COMPONENT page EXCLUDE_FROM_ALL)
