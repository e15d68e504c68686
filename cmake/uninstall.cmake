# Removes the files an install recorded in MANIFEST, under $DESTDIR when that is set, then the
# folders of the game's own DATA_FOLDER and DOC_FOLDER that are left empty, those two included.
# Folders other programs share (bin, share/applications, the icon theme) stay.
#   DESTDIR=... cmake -DMANIFEST=build/install_manifest.txt -DDATA_FOLDER=/usr/local/share/plix \
#     -DDOC_FOLDER=/usr/local/share/doc/plix -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (the install writes it)")
endif()

file(STRINGS "${MANIFEST}" installed_files)
set(own_folders)
foreach(installed ${installed_files})
  set(path "$ENV{DESTDIR}${installed}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed ${path}")
  endif()
  foreach(own IN ITEMS "${DATA_FOLDER}" "${DOC_FOLDER}")
    string(FIND "${installed}" "${own}/" at)
    if(own AND at EQUAL 0)
      get_filename_component(folder "${installed}" DIRECTORY)
      while(NOT folder STREQUAL own)
        list(APPEND own_folders "$ENV{DESTDIR}${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
      list(APPEND own_folders "$ENV{DESTDIR}${own}")
    endif()
  endforeach()
endforeach()

# Deepest first, so a folder is empty once the folders inside it are gone.
list(REMOVE_DUPLICATES own_folders)
list(SORT own_folders ORDER DESCENDING)
foreach(folder ${own_folders})
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed ${folder}/")
  endif()
endforeach()
