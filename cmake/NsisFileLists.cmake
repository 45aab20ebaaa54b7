# Writes the installer's file lists from the staged install, so that the
# uninstaller removes exactly what the installer put there and nothing a
# user added beside it.
#   cmake -DSTAGE=DIR -DINSTALL_NSH=FILE -DUNINSTALL_NSH=FILE -P NsisFileLists.cmake
# File names in INSTALL_NSH are relative to STAGE's parent, the folder
# makensis runs in (an absolute Linux path would read as one of File's
# switches).
foreach(var STAGE INSTALL_NSH UNINSTALL_NSH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "NsisFileLists.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(stage_name ${STAGE} NAME)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "nothing staged in ${STAGE}")
endif()

# NSIS reads "$" as the start of a variable.
function(nsis_windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  string(REPLACE "$" "$$" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(install "")
set(uninstall "")
set(folders "")
set(current_folder "-")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder STREQUAL current_folder)
    if(NOT folder STREQUAL "")
      nsis_windows_path(target "${folder}")
      string(APPEND install "SetOutPath \"$INSTDIR\\${target}\"\n")
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    endif()
    set(current_folder "${folder}")
  endif()
  string(REPLACE "$" "$$" source "${stage_name}/${file}")
  string(APPEND install "File \"${source}\"\n")
  nsis_windows_path(installed "${file}")
  string(APPEND uninstall "Delete \"$INSTDIR\\${installed}\"\n")
  while(NOT folder STREQUAL "")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# A folder sorts after its parent, so the reverse order empties children
# first. RMDir without /r leaves a folder that still holds anything.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  nsis_windows_path(installed "${folder}")
  string(APPEND uninstall "RMDir \"$INSTDIR\\${installed}\"\n")
endforeach()

file(WRITE ${INSTALL_NSH} "${install}")
file(WRITE ${UNINSTALL_NSH} "${uninstall}")
