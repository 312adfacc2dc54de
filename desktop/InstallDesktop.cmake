# Runs at install time, after every other file of the program is in place (the root CMakeLists.txt
# sets the LQ_ variables): installs the desktop entry with the program's installed path, writes the
# uninstaller, and refreshes the desktop's caches of the prefix.

include("${LQ_DESKTOP_SOURCE}/InstallPaths.cmake")

# --- the desktop entry ---
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${work}/leafquillpro.desktop")

# --- the uninstaller: removes every file this install put in place, itself last ---
# CMake's lists keep a ";" between "[" and "]" inside an element, so a prefix holding a bracket would
# run its files together: the brackets stand in as bytes no path here holds while the lists are
# worked on, and come back in the script's text.
string(ASCII 1 open)
string(ASCII 2 close)
function(lq_hide_brackets out text)
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
set(uninstaller "${datadir}/leafquillpro/uninstall")
lq_hide_brackets(files "${CMAKE_INSTALL_MANIFEST_FILES};${destdir}${uninstaller}")
# The program's own folders: its resources, and the sound module beside its libraries.
lq_hide_brackets(ownfolders "${datadir}/leafquillpro/;${libdir}/leafquillpro/")
lq_hide_brackets(hiddendestdir "${destdir}")
lq_hide_brackets(hiddenprefix "${prefix}")
# What the install's first step found there before it (InstallPaths.cmake); without it (an install
# step run on its own), every folder counts as there before.
set(noted FALSE)
set(therebefore "")
if(EXISTS "${there}")
  set(noted TRUE)
  file(READ "${there}" therebefore)
endif()
lq_hide_brackets(therebefore "${therebefore}")
lq_hide_brackets(hiddendatadir "${datadir}")
# Whether the caches' folders were made by this install: the caches the desktop tools wrote there
# then go with the program where no other program's entries remain.
set(LQ_MADE_MIME no)
set(LQ_MADE_APPLICATIONS no)
if(noted)
  string(FIND "\n${therebefore}" "\n${hiddendatadir}/mime\n" was)
  if(was EQUAL -1)
    set(LQ_MADE_MIME yes)
  endif()
  string(FIND "\n${therebefore}" "\n${hiddendatadir}/applications\n" was)
  if(was EQUAL -1)
    set(LQ_MADE_APPLICATIONS yes)
  endif()
endif()
set(LQ_REMOVE_FILES "")
set(LQ_REMOVE_FOLDERS "")
foreach(f IN LISTS files)
  if(NOT destdir STREQUAL "")
    string(LENGTH "${hiddendestdir}" n)
    string(SUBSTRING "${f}" ${n} -1 f)
  endif()
  string(REPLACE "'" "'\\''" q "${f}")
  string(APPEND LQ_REMOVE_FILES "rm -f -- '${q}'\n")
  # The folders the install made go when they are empty: the program's own, and any other it made
  # (bin, share/applications, share/icons/hicolor/..., the prefix itself); the ones that were there
  # stay for the rest of the desktop. A package build's go no higher than the prefix.
  get_filename_component(parent "${f}" DIRECTORY)
  while(noted)
    string(FIND "${parent}/" "${hiddenprefix}/" at)
    if(NOT destdir STREQUAL "" AND (NOT at EQUAL 0 OR parent STREQUAL hiddenprefix))
      break()
    endif()
    string(FIND "\n${therebefore}" "\n${parent}\n" was)
    if(NOT was EQUAL -1)
      break()
    endif()
    string(REPLACE "'" "'\\''" q "${parent}")
    list(APPEND LQ_REMOVE_FOLDERS "rmdir -- '${q}' 2>/dev/null || true")
    get_filename_component(up "${parent}" DIRECTORY)
    if(up STREQUAL parent OR up STREQUAL "")
      break()
    endif()
    set(parent "${up}")
  endwhile()
  foreach(own IN LISTS ownfolders)
    get_filename_component(parent "${f}" DIRECTORY)
    string(FIND "${parent}/" "${own}" at)
    while(at EQUAL 0)
      string(REPLACE "'" "'\\''" q "${parent}")
      list(APPEND LQ_REMOVE_FOLDERS "rmdir -- '${q}' 2>/dev/null || true")
      get_filename_component(parent "${parent}" DIRECTORY)
      string(FIND "${parent}/" "${own}" at)
    endwhile()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES LQ_REMOVE_FOLDERS)
list(SORT LQ_REMOVE_FOLDERS ORDER DESCENDING)  # a folder before its parent
list(JOIN LQ_REMOVE_FOLDERS "\n" LQ_REMOVE_FOLDERS)
string(REPLACE "'" "'\\''" LQ_DATADIR "${datadir}")
foreach(text LQ_REMOVE_FILES LQ_REMOVE_FOLDERS)
  string(REPLACE "${open}" "[" ${text} "${${text}}")
  string(REPLACE "${close}" "]" ${text} "${${text}}")
endforeach()
configure_file("${LQ_DESKTOP_SOURCE}/uninstall.in" "${work}/uninstall" @ONLY)
get_filename_component(uninstalldir "${uninstaller}" DIRECTORY)
file(INSTALL DESTINATION "${uninstalldir}" TYPE PROGRAM FILES "${work}/uninstall")

# --- the caches ---
# A package build (DESTDIR) leaves them to the package's own triggers.
if(NOT destdir STREQUAL "")
  return()
endif()
find_program(LQ_UPDATE_MIME update-mime-database)
find_program(LQ_UPDATE_DESKTOP update-desktop-database)
find_program(LQ_UPDATE_ICONS gtk-update-icon-cache)
if(LQ_UPDATE_MIME)
  execute_process(COMMAND "${LQ_UPDATE_MIME}" "${datadir}/mime")
else()
  message(WARNING "update-mime-database not found: the document types are known once it runs on ${datadir}/mime")
endif()
if(LQ_UPDATE_DESKTOP)
  execute_process(COMMAND "${LQ_UPDATE_DESKTOP}" -q "${datadir}/applications")
endif()
# An icon cache that exists must know the new icons, or the desktop does not look past it.
if(LQ_UPDATE_ICONS AND EXISTS "${datadir}/icons/hicolor/icon-theme.cache")
  execute_process(COMMAND "${LQ_UPDATE_ICONS}" -q -t -f "${datadir}/icons/hicolor")
endif()
