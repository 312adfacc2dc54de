# Runs at install time, after every other file of the program is in place (desktop/CMakeLists.txt
# sets the LQ_ variables): installs the desktop entry with the program's installed path, writes the
# uninstaller, and refreshes the desktop's caches of the prefix.

set(prefix "${CMAKE_INSTALL_PREFIX}")
set(destdir "$ENV{DESTDIR}")
foreach(dir LQ_INSTALL_BINDIR LQ_INSTALL_DATADIR LQ_INSTALL_LIBDIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(${dir}_FULL "${${dir}}")
  else()
    set(${dir}_FULL "${prefix}/${${dir}}")
  endif()
endforeach()
set(program "${LQ_INSTALL_BINDIR_FULL}/leafquillpro")
set(datadir "${LQ_INSTALL_DATADIR_FULL}")
# The program's own folders: its resources, and the sound module beside its libraries.
set(ownfolders "${datadir}/leafquillpro/" "${LQ_INSTALL_LIBDIR_FULL}/leafquillpro/")

# --- the desktop entry ---
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "The program's path may not hold a line break: ${program}")
endif()
# In a desktop entry a value escapes "\" as "\\"; Exec also doubles "%" and quotes a path that
# holds a space or a character the launcher's shell would read.
string(REPLACE "\\" "\\\\" tryexec "${program}")
string(REPLACE "%" "%%" exec "${program}")
if(exec MATCHES "[] \t\"'\\\\<>~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
set(LQ_EXEC "${exec}")
set(LQ_TRYEXEC "${tryexec}")
# A folder of its own for each destination, so installs into two prefixes at once never mix.
string(MD5 work "${destdir}${prefix}")
set(work "${LQ_DESKTOP_WORK}/install-${work}")
configure_file("${LQ_DESKTOP_SOURCE}/leafquillpro.desktop.in" "${work}/leafquillpro.desktop" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${work}/leafquillpro.desktop")

# --- the uninstaller: removes every file this install put in place, itself last ---
set(uninstaller "${datadir}/leafquillpro/uninstall")
set(LQ_REMOVE_FILES "")
set(LQ_REMOVE_FOLDERS "")
foreach(f ${CMAKE_INSTALL_MANIFEST_FILES} "${destdir}${uninstaller}")
  if(NOT destdir STREQUAL "")
    string(LENGTH "${destdir}" n)
    string(SUBSTRING "${f}" ${n} -1 f)
  endif()
  string(REPLACE "'" "'\\''" q "${f}")
  string(APPEND LQ_REMOVE_FILES "rm -f -- '${q}'\n")
  # The program's own folders go when they are empty; the shared ones (applications, icons,
  # mime) stay for the rest of the desktop.
  foreach(own ${ownfolders})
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
set(LQ_DATADIR "${datadir}")
string(REPLACE "'" "'\\''" LQ_DATADIR "${LQ_DATADIR}")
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
