# The two documents that Debian asks every package to carry in usr/share/doc/<package>: the
# machine-readable copyright file and the changelog.

# Writes the copyright file from `template`, with the holder and the licence text taken from
# LICENSE, so that the licence is kept in one place.
function(tessaly_debian_copyright template output)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE holds no \"Copyright (c)\" line followed by the licence text")
  endif()
  set(TESSALY_COPYRIGHT ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" text)
  # In the copyright file the licence text is indented by one blank, and an empty line is " .".
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(TESSALY_LICENSE_TEXT " ${text}")
  configure_file(${template} ${output} @ONLY)
endfunction()

# Sets `out` to TESSALY_RELEASE_DATE (YYYY-MM-DD) in the changelog's form, such as
# "Tue, 22 Dec 2026 12:00:00 +0000".
function(tessaly_debian_changelog_date out)
  if(NOT TESSALY_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "TESSALY_RELEASE_DATE must read YYYY-MM-DD, not ${TESSALY_RELEASE_DATE}")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  set(day ${CMAKE_MATCH_3})
  # The day of the week by Sakamoto's method; 0 is Sunday.
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET month_offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
