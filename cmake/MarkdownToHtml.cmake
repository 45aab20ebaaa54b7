# cmake -DCMARK_GFM=... -DINPUT=page.md -DOUTPUT=page.html -P MarkdownToHtml.cmake
#
# One Markdown page as a whole HTML page: cmark-gfm with tables makes the
# body; links to a sibling .md page are turned into links to its .html.
foreach(var CMARK_GFM INPUT OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MarkdownToHtml.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${CMARK_GFM} --extension table --extension autolink ${INPUT}
  OUTPUT_VARIABLE body RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmark-gfm failed on ${INPUT}: ${error}")
endif()
string(REGEX REPLACE "href=\"([^\":/#]+)\\.md([\"#])" "href=\"\\1.html\\2" body "${body}")

# The title is the page's first heading.
file(STRINGS ${INPUT} headings REGEX "^# ")
list(GET headings 0 title)
string(REGEX REPLACE "^# +" "" title "${title}")

set(style "body{font-family:sans-serif;max-width:46em;margin:1em auto;padding:0 1em;line-height:1.4}\
table{border-collapse:collapse;margin:0.5em 0}th,td{border:1px solid #bbb;padding:0.2em 0.5em;vertical-align:top;text-align:left}\
code,pre{background:#f3f3f3}pre{padding:0.5em;overflow-x:auto}img{max-width:100%}")
file(WRITE ${OUTPUT}.tmp "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>${title}</title>\n\
<style>${style}</style>\n</head>\n<body>\n${body}</body>\n</html>\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
