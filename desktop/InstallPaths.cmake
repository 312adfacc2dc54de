# Runs at install time, as the install's first step (the root CMakeLists.txt sets the LQ_ variables)
# and again in the desktop step: the installed program's path and the data and library folders of
# the prefix, the desktop entry's Exec and TryExec values for that path, and the refusal, before
# anything is put in place, of a prefix the desktop entry or the uninstaller could not name. The
# first step also notes which of the folders the install puts files in (and those above them, up to
# the prefix) were there before the program was first installed into the prefix, so the uninstaller
# takes away only the folders an install of the program made, however often it was installed.

# A relative prefix is taken from the folder the install runs in, as the install itself takes it;
# the desktop entry needs the whole path.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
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
set(libdir "${LQ_INSTALL_LIBDIR_FULL}")

# --- what no prefix may hold ---
function(lq_refuse_prefix why)
  message(FATAL_ERROR "LeafQuill Pro cannot be installed into \"${destdir}${CMAKE_INSTALL_PREFIX}\": ${why}. "
                      "Nothing was installed; choose another prefix.")
endfunction()
# Read as given (CMake's paths take a "\" for a "/" once they take a path apart), and as bytes in
# hexadecimal, two digits each, where each alternative of utf8 is one whole character.
set(named "${destdir}${CMAKE_INSTALL_PREFIX}${LQ_INSTALL_BINDIR}${LQ_INSTALL_DATADIR}${LQ_INSTALL_LIBDIR}")
string(HEX "${named}" hex)
set(more "[89ab][0-9a-f]")
set(utf8 "[0-7][0-9a-f]|(c[2-9a-f]|d[0-9a-f])${more}")
string(APPEND utf8 "|(e0[ab][0-9a-f]|e[1-9a-ce-f]${more}|ed[89][0-9a-f])${more}")
string(APPEND utf8 "|(f0(9[0-9a-f]|[ab][0-9a-f])|f[1-3]${more}|f48[0-9a-f])${more}${more}")
if(named MATCHES "\\\\")
  lq_refuse_prefix("the path holds \"\\\", which CMake's install takes for a folder separator")
elseif(named MATCHES ";")
  lq_refuse_prefix("the path holds \";\", which splits the uninstaller's list of files")
elseif(named MATCHES "%")
  lq_refuse_prefix("the path holds \"%\", and GLib's desktops cannot start a program whose path holds it")
elseif(hex MATCHES "^(..)*(0[0-8a-f]|1[0-9a-f]|7f)")
  lq_refuse_prefix("the path holds a control character other than the tab, which a desktop entry cannot hold")
elseif(NOT hex MATCHES "^(${utf8})*$")
  lq_refuse_prefix("the path is not UTF-8, which a desktop entry must be")
endif()

# --- the desktop entry's values ---
# A value escapes "\" as "\\" and a tab as "\t". Exec first quotes a path holding a character its
# launcher's shell would read, escaping '"', '`', '$' and '\' inside the quotes with a "\" of their
# own; the value's escapes come on top of that, so a "\" of the path is written four times.
set(exec "${program}")
if(exec MATCHES "[] \t\"'\\\\<>~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(LQ_EXEC "${exec}")
set(LQ_TRYEXEC "${program}")
foreach(value LQ_EXEC LQ_TRYEXEC)
  string(REPLACE "\\" "\\\\" ${value} "${${value}}")
  string(REPLACE "\t" "\\t" ${value} "${${value}}")
endforeach()

# A folder of its own for each destination, so installs into two prefixes at once never mix.
string(MD5 work "${destdir}${prefix}")
set(work "${LQ_DESKTOP_WORK}/install-${work}")
configure_file("${LQ_DESKTOP_SOURCE}/leafquillpro.desktop.in" "${work}/leafquillpro.desktop" @ONLY)

# --- the folders there before the install ---
# One line each in "${there}"; no list, so a bracket in the prefix does not matter.
set(there "${work}/folders-there")
if(LQ_NOTE_FOLDERS_THERE)
  file(WRITE "${there}" "")
  # Installed again over an earlier install (as after a rebuild), the folders that one made are in
  # place now but were not there before it: they are the ones its uninstaller takes away, and they
  # stay the install's to take away. Read line by line, never as a list, so a bracket or the
  # script's own ";" does not matter.
  set(madebefore "\n")
  set(earlier "${destdir}${datadir}/leafquillpro/uninstall")
  if(EXISTS "${earlier}")
    file(READ "${earlier}" text)
    while(NOT text STREQUAL "")
      string(FIND "${text}" "\n" end)
      if(end EQUAL -1)
        set(line "${text}")
        set(text "")
      else()
        string(SUBSTRING "${text}" 0 ${end} line)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${text}" ${end} -1 text)
      endif()
      if(line MATCHES "^rmdir -- '(.*)' 2>/dev/null \\|\\| true$")
        string(REPLACE "'\\''" "'" folder "${CMAKE_MATCH_1}")
        string(APPEND madebefore "${folder}\n")
      endif()
    endwhile()
  endif()
  # Each folder up to the root, so a prefix the install made goes with it; a package build (DESTDIR)
  # notes only below the prefix, whose folders above it are the system's.
  function(lq_note_there folder)
    while(NOT folder STREQUAL "")
      string(FIND "${folder}/" "${prefix}/" at)
      if(NOT destdir STREQUAL "" AND (NOT at EQUAL 0 OR folder STREQUAL prefix))
        break()
      endif()
      string(FIND "${madebefore}" "\n${folder}\n" made)
      if(IS_DIRECTORY "${destdir}${folder}" AND made EQUAL -1)
        file(APPEND "${there}" "${folder}\n")
      endif()
      get_filename_component(up "${folder}" DIRECTORY)
      if(up STREQUAL folder OR up STREQUAL "")
        break()
      endif()
      set(folder "${up}")
    endwhile()
  endfunction()
  lq_note_there("${LQ_INSTALL_BINDIR_FULL}")
  lq_note_there("${libdir}/leafquillpro")
  lq_note_there("${datadir}/leafquillpro")
  lq_note_there("${datadir}/applications")
  lq_note_there("${datadir}/mime/packages")
  foreach(size ${LQ_ICON_SIZES} scalable)
    if(NOT size STREQUAL "scalable")
      set(size "${size}x${size}")
    endif()
    lq_note_there("${datadir}/icons/hicolor/${size}/apps")
    lq_note_there("${datadir}/icons/hicolor/${size}/mimetypes")
  endforeach()
  # The install's later steps run in the same script: they find the note, and leave it as it is.
  set(LQ_NOTE_FOLDERS_THERE FALSE)
endif()
