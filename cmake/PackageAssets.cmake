# cmake -DCONTENT=DIR -DFONT=FILE -DOUT=DIR -P PackageAssets.cmake
# Fills OUT with what an app package carries: OUT/content (a copy of CONTENT), OUT/fonts/
# with the font, and OUT/assets.list naming every file below OUT, one relative path a line,
# sorted (a package's folders cannot be listed on a phone; the list says what to unpack).
foreach(v CONTENT FONT OUT)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "PackageAssets.cmake: ${v} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${CONTENT}")
  message(FATAL_ERROR "PackageAssets.cmake: CONTENT ${CONTENT} is not a folder")
endif()
if(NOT EXISTS "${FONT}")
  message(FATAL_ERROR "PackageAssets.cmake: FONT ${FONT} does not exist")
endif()
# A file removed from content/ must not linger in the package.
file(REMOVE_RECURSE "${OUT}/content" "${OUT}/fonts")
file(COPY "${CONTENT}/" DESTINATION "${OUT}/content")
file(COPY "${FONT}" DESTINATION "${OUT}/fonts" FOLLOW_SYMLINK_CHAIN)
file(GLOB_RECURSE files RELATIVE "${OUT}" "${OUT}/content/*" "${OUT}/fonts/*")
list(SORT files)
list(JOIN files "\n" text)
file(WRITE "${OUT}/assets.list" "${text}\n")
list(LENGTH files count)
message(STATUS "Packaged ${count} files into ${OUT}")
