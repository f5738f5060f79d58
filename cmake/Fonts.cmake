# Roboto is taken from Debian's fonts-roboto-unhinted at build time and embedded in the
# program, so that text measures the same on every machine.
set(COURSE_ROBOTO_DIR "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF" CACHE PATH
    "Folder holding the unhinted Roboto faces")
set(COURSE_FONT_FILES)
foreach(face Regular Bold Italic BoldItalic)
  set(src "${COURSE_ROBOTO_DIR}/Roboto-${face}.ttf")
  if(NOT EXISTS "${src}")
    message(FATAL_ERROR "Roboto-${face}.ttf not found in ${COURSE_ROBOTO_DIR}: install fonts-roboto-unhinted (./dev setup)")
  endif()
  configure_file("${src}" "${CMAKE_BINARY_DIR}/fonts/Roboto-${face}.ttf" COPYONLY)
  list(APPEND COURSE_FONT_FILES "${CMAKE_BINARY_DIR}/fonts/Roboto-${face}.ttf")
endforeach()
