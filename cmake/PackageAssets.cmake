# cmake -DCONTENT=DIR -DFONTS=FILE;FILE... -DOUT=DIR -P PackageAssets.cmake
# Fills OUT with what an app package carries: OUT/content (a copy of CONTENT), OUT/fonts/
# with the fonts, and OUT/assets.list naming every file below OUT, one relative path a line,
# sorted (a package's folders cannot be listed on a phone; the list says what to unpack).
foreach(v CONTENT FONTS OUT)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "PackageAssets.cmake: ${v} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${CONTENT}")
  message(FATAL_ERROR "PackageAssets.cmake: CONTENT ${CONTENT} is not a folder")
endif()
foreach(font IN LISTS FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "PackageAssets.cmake: the font ${font} does not exist")
  endif()
endforeach()
# A file removed from content/ must not linger in the package.
file(REMOVE_RECURSE "${OUT}/content" "${OUT}/fonts")
file(COPY "${CONTENT}/" DESTINATION "${OUT}/content")
foreach(font IN LISTS FONTS)
  file(COPY "${font}" DESTINATION "${OUT}/fonts" FOLLOW_SYMLINK_CHAIN)
endforeach()
file(GLOB_RECURSE files RELATIVE "${OUT}" "${OUT}/content/*" "${OUT}/fonts/*")
list(SORT files)
list(JOIN files "\n" text)
file(WRITE "${OUT}/assets.list" "${text}\n")
list(LENGTH files count)
message(STATUS "Packaged ${count} files into ${OUT}")
