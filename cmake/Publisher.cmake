# The publisher the imprint names, with its mailbox and home page: set at build time by whoever
# publishes the course, e.g.
#   cmake -B build -DCOURSE_PUBLISHER_NAME="Verein Beispiel" \
#     -DCOURSE_PUBLISHER_MAIL=kurs@beispiel.ch -DCOURSE_PUBLISHER_HOME=https://www.beispiel.ch/
# The defaults are placeholders on a domain reserved for examples.
#
# The values become a link handed to the mail client or the browser, so only a plain address
# and an http or https address pass; the name is shown as plain text, never read as markup.
# Run as a script, the file checks the three values given with -D and fails on a bad one.

set(COURSE_PUBLISHER_DEFAULT_NAME "Noch nicht festgelegt")
set(COURSE_PUBLISHER_DEFAULT_MAIL "emrk-app@example.org")
set(COURSE_PUBLISHER_DEFAULT_HOME "https://www.example.org/")

# The address part of a mail link: no "mailto:", no blanks, no "?" with headers or a body.
set(COURSE_PUBLISHER_MAIL_FORM "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
# A web address on http or https: a host, an optional port, then a path, query and fragment
# without blanks, quotes, angle brackets or backslashes.
set(COURSE_PUBLISHER_HOME_FORM
  "^https?://[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*(:[0-9]+)?([/?#][A-Za-z0-9._~%/?#=&+:@!,-]*)?$")

function(course_check_publisher name mail home)
  string(STRIP "${name}" stripped)
  if(stripped STREQUAL "")
    message(FATAL_ERROR "COURSE_PUBLISHER_NAME is empty: the imprint needs the publisher's name")
  endif()
  if(name MATCHES "[\n\r\t]")
    message(FATAL_ERROR "COURSE_PUBLISHER_NAME holds a line break or a tab: \"${name}\"")
  endif()
  if(NOT mail MATCHES "${COURSE_PUBLISHER_MAIL_FORM}")
    message(FATAL_ERROR "COURSE_PUBLISHER_MAIL is no plain mail address (name@domain.tld, "
      "without \"mailto:\"): \"${mail}\"")
  endif()
  if(NOT home MATCHES "${COURSE_PUBLISHER_HOME_FORM}")
    message(FATAL_ERROR "COURSE_PUBLISHER_HOME is no http or https address without blanks, "
      "quotes or angle brackets: \"${home}\"")
  endif()
endfunction()

# The value as UTF-8 in hex digits: a literal that no value can break out of.
function(course_publisher_hex out value)
  string(HEX "${value}" hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# Writes the source that defines the publisher's values (PublisherAddresses.h) and names it in
# `out`. `tag` tells several such sources of one build apart.
function(course_publisher_source out tag name mail home)
  course_check_publisher("${name}" "${mail}" "${home}")
  course_publisher_hex(PUBLISHER_NAME_HEX "${name}")
  course_publisher_hex(PUBLISHER_MAIL_HEX "${mail}")
  course_publisher_hex(PUBLISHER_HOME_HEX "${home}")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/publisher/${tag}/Publisher.cpp")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Publisher.cpp.in" "${file}" @ONLY)
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  course_check_publisher("${COURSE_PUBLISHER_NAME}" "${COURSE_PUBLISHER_MAIL}"
    "${COURSE_PUBLISHER_HOME}")
  return()
endif()

set(COURSE_PUBLISHER_NAME "${COURSE_PUBLISHER_DEFAULT_NAME}" CACHE STRING
  "The publisher the imprint names (plain text)")
set(COURSE_PUBLISHER_MAIL "${COURSE_PUBLISHER_DEFAULT_MAIL}" CACHE STRING
  "The publisher's mail address for the course, without \"mailto:\"")
set(COURSE_PUBLISHER_HOME "${COURSE_PUBLISHER_DEFAULT_HOME}" CACHE STRING
  "The publisher's home page, an http or https address")
