# Runs at install time: creates the state directory taktwart_zustand (setgid,
# group-writable) and an empty taktboot.INI in it unless one is there already,
# since a reinstall must keep a name stored with "taktboot /ini".
# Installed straight onto this system (no DESTDIR) by root, it also creates
# the group taktwart and gives it the directory, from the sysusers.d and
# tmpfiles.d files installed beside the units; a package does the same in its
# maintainer scripts.

cmake_policy(VERSION 3.25)

set(verzeichnis "$ENV{DESTDIR}${taktwart_zustand}")
message(STATUS "Installing: ${verzeichnis}")
file(MAKE_DIRECTORY "${verzeichnis}")
file(CHMOD "${verzeichnis}" DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE SETGID)

set(ini "${verzeichnis}/taktboot.INI")
if(EXISTS "${ini}")
  message(STATUS "Up-to-date: ${ini} (kept)")
else()
  message(STATUS "Installing: ${ini}")
  file(TOUCH "${ini}")
  file(CHMOD "${ini}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(sysusers "${CMAKE_INSTALL_PREFIX}/lib/sysusers.d/taktwart.conf")
set(tmpfiles "${CMAKE_INSTALL_PREFIX}/lib/tmpfiles.d/taktwart.conf")
set(von_hand "systemd-sysusers ${sysusers} && systemd-tmpfiles --create ${tmpfiles}")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(TAKTWART_SYSUSERS systemd-sysusers)
find_program(TAKTWART_TMPFILES systemd-tmpfiles)
if(NOT uid STREQUAL "0")
  message(WARNING "Not installed as root: the group taktwart and the owner of "
    "${verzeichnis} are left as they are. Later, as root: ${von_hand}")
elseif(NOT TAKTWART_SYSUSERS OR NOT TAKTWART_TMPFILES)
  message(WARNING "systemd-sysusers or systemd-tmpfiles missing: create the group "
    "by hand: addgroup --system taktwart && chgrp -R taktwart ${verzeichnis} && "
    "chmod 2775 ${verzeichnis}")
else()
  message(STATUS "Group taktwart and owner of ${verzeichnis}")
  execute_process(COMMAND ${TAKTWART_SYSUSERS} ${sysusers} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TAKTWART_TMPFILES} --create ${tmpfiles} COMMAND_ERROR_IS_FATAL ANY)
endif()
