# cmake -DSCRIPT=check_html_page.cmake -DWORK=folder -P check_catches_faults.cmake
# A page with a missing picture, a page with a dead link and a page whose
# table is text must each fail the check; the same page mended must pass.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/images)
file(WRITE ${WORK}/images/there.png "png")
file(WRITE ${WORK}/other.html "<!DOCTYPE html>\n</html>\n")
file(WRITE ${WORK}/page.md "# Page\n\n![a](images/there.png)\n\n| a |\n|---|\n| 1 |\n")

set(good "<img src=\"images/there.png\" alt=\"a\" /><a href=\"other.html#x\">o</a><a href=\"#top\">t</a><table></table>")
set(cases
  "good|${good}|0"
  "missing picture|${good}<img src=\"images/gone.png\" />|1"
  "picture of the Markdown left out|<a href=\"other.html\">o</a><table></table>|1"
  "dead link|${good}<a href=\"gone.html\">g</a>|1"
  "table as text|<img src=\"images/there.png\" alt=\"a\" /><p>| a |</p>|1")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts -1 shouldFail)
  # The body may itself hold '|'; it is everything between the first and last field.
  string(REGEX REPLACE "^[^|]*\\|(.*)\\|[01]$" "\\1" body "${case}")
  file(WRITE ${WORK}/page.html "<!DOCTYPE html>\n<html><body>${body}</body>\n</html>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DHTML=${WORK}/page.html -DMARKDOWN=${WORK}/page.md -P ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(shouldFail AND result EQUAL 0)
    message(FATAL_ERROR "the check passed a page with a ${name}")
  elseif(NOT shouldFail AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check failed the ${name} page")
  endif()
endforeach()
