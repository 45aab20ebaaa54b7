# cmake -DHTML=page.html -DMARKDOWN=page.md -P check_html_page.cmake
# Fails (non-zero exit, one line per fault) unless the HTML page is whole,
# every picture and local link it names exists beside it, it shows every
# picture the Markdown names, and the Markdown's tables came out as tables.
set(faults 0)
macro(fault text)
  message(SEND_ERROR "${HTML}: ${text}")
  math(EXPR faults "${faults} + 1")
endmacro()

if(NOT EXISTS ${HTML})
  message(FATAL_ERROR "${HTML} was not made")
endif()
file(READ ${HTML} html)
file(READ ${MARKDOWN} markdown)
get_filename_component(folder ${HTML} DIRECTORY)

if(NOT html MATCHES "^<!DOCTYPE html>" OR NOT html MATCHES "</html>\n$")
  fault("not a whole HTML page")
endif()

string(REGEX MATCHALL "<img src=\"[^\"]*\"" images "${html}")
foreach(image IN LISTS images)
  string(REGEX REPLACE "^<img src=\"([^\"]*)\"$" "\\1" src "${image}")
  if(NOT EXISTS ${folder}/${src})
    fault("picture ${src} is not beside the page")
  endif()
endforeach()

string(REGEX MATCHALL "!\\[[^]]*\\]\\([^)]+\\)" wanted "${markdown}")
foreach(picture IN LISTS wanted)
  string(REGEX REPLACE "^!\\[[^]]*\\]\\(([^)]+)\\)$" "\\1" src "${picture}")
  string(FIND "${html}" "<img src=\"${src}\"" at)
  if(at EQUAL -1)
    fault("the picture ${src} of the Markdown is not shown")
  endif()
endforeach()

string(REGEX MATCHALL "href=\"[^\"]*\"" links "${html}")
foreach(link IN LISTS links)
  string(REGEX REPLACE "^href=\"([^\"#]*)(#.*)?\"$" "\\1" target "${link}")
  if(target STREQUAL "" OR target MATCHES "^[a-z]+:")
    continue()  # within the page, or an address of its own
  endif()
  if(NOT EXISTS ${folder}/${target})
    fault("link to ${target}, which is not beside the page")
  endif()
endforeach()

if(markdown MATCHES "\n\\|[-| :]+\\|\n" AND NOT html MATCHES "<table>")
  fault("the Markdown's tables are not tables")
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s)")
endif()
