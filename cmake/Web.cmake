# The web build (emscripten): the static libraries tools/web_deps.sh built into the build tree stand
# in for the system's pkg-config packages. They are linked by their files, never with -lSDL2…, which
# emcc would take for its own downloadable ports.
set(BARNLARK_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "prefix of the web build's libraries")
set(_web_lib "${BARNLARK_WEB_DEPS}/lib")
foreach(f libSDL2.a libSDL2_image.a libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libvorbisfile.a libvorbis.a libogg.a)
  if(NOT EXISTS "${_web_lib}/${f}")
    message(FATAL_ERROR "${_web_lib}/${f} is missing: build the libraries first (tools/web_build.sh)")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
# A plain -I, searched before the old SDL 1 headers that emcc puts on the system path.
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_COMPILE_OPTIONS "-I${BARNLARK_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES
    "${_web_lib}/libSDL2_ttf.a;${_web_lib}/libfreetype.a;${_web_lib}/libSDL2_mixer.a;${_web_lib}/libSDL2_image.a;${_web_lib}/libSDL2.a")
add_library(PkgConfig::VORBISFILE INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::VORBISFILE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BARNLARK_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${_web_lib}/libvorbisfile.a;${_web_lib}/libvorbis.a;${_web_lib}/libogg.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BARNLARK_WEB_DEPS}/include")

# -O2 rather than -O3: a program 30 kB smaller to download (gzipped), with World's first frame and
# frame rate no slower in the browser.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# The browser's program has no --check-content: what only the content check needs is left out.
add_compile_definitions(BARNLARK_NO_CONTENT_CHECK)

# Content errors and bad input are reported through exceptions, so they are on in every unit.
add_compile_options(-fexceptions)
# That compiler's standard library keeps the coroutine types in std::experimental (see
# engine/Coroutine.h), which the compiler marks deprecated at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The page and what it loads: the program (barnlark-HASH.js and .wasm), the content packages, the
# page's own files and the service worker, put together in site/ by tools/web_site.py.
file(WRITE "${CMAKE_BINARY_DIR}/sdl2_js_helpers.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(barnlark_web_program target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(program "${CMAKE_BINARY_DIR}/program")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${program}")
  # The text font, which the page fetches when the game first draws words.
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    -Oz -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The page's policy allows no eval: the program's JavaScript must not need it.
    -sDYNAMIC_EXECUTION=0
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_barnlark_play','_barnlark_where','_barnlark_open']"
    # JavaScript helpers SDL2's own browser code calls (emcc adds them only for its SDL port); from
    # a file, as their names start with a dollar sign.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2_js_helpers.json"
  )
  # The content in packages: the farm's, fetched with the program, and one for each other scene and
  # each other language's voices (see tools/web_pack.py).
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json"
       "${CMAKE_SOURCE_DIR}/assets/*.svg" "${CMAKE_SOURCE_DIR}/assets/*.ogg" "${CMAKE_SOURCE_DIR}/assets/*.html"
       "${CMAKE_SOURCE_DIR}/assets/*.ttf")
  set(content_json "${CMAKE_BINARY_DIR}/web_content.json")
  add_custom_command(OUTPUT "${content_json}"
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/web_pack.py" "${CMAKE_SOURCE_DIR}/assets" "${font}"
            "${site}" "${content_json}"
    DEPENDS ${content} "${font}" "${CMAKE_SOURCE_DIR}/tools/web_pack.py"
    COMMENT "Packing the content of the web build")
  file(GLOB_RECURSE page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
  set(stamp "${CMAKE_BINARY_DIR}/site.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/web_site.py" "${program}" "${CMAKE_SOURCE_DIR}/web"
            "${content_json}" "${site}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${target} "${content_json}" ${page_files} "${CMAKE_SOURCE_DIR}/tools/web_site.py"
    COMMENT "Putting the web build's site together")
  add_custom_target(web_site ALL DEPENDS "${stamp}")
endfunction()
