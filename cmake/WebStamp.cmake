# Writes the service worker into the site with a cache name taken from the build's files, so that
# every new build is kept as a whole (program and scene packages together) and the old copy dropped.
#   cmake -DSOURCE=web/sw.js -DSITE=build/web/site -P cmake/WebStamp.cmake
set(digest "")
foreach(f barnlark.wasm barnlark.data barnlark.js content/index.json)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND digest "${h}")
endforeach()
file(GLOB packs "${SITE}/content/*.pack")
foreach(f IN LISTS packs)
  file(SHA256 "${f}" h)
  string(APPEND digest "${h}")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING "${digest}" 0 16 version)
file(READ "${SOURCE}" text)
string(REPLACE "\"barnlark-1\"" "\"barnlark-${version}\"" text "${text}")
file(WRITE "${SITE}/sw.js" "${text}")
