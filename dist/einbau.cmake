# Runs at install time: writes the systemd units with the programs' directory
# of this install and installs them. Set by the caller: taktwart_dist (the
# unit sources), taktwart_ablage (where the written units are kept),
# taktwart_bindir and taktwart_unitdir (relative to the prefix, or absolute).

cmake_policy(VERSION 3.25)

function(taktwart_voll relativ ergebnis)
  if(IS_ABSOLUTE "${relativ}")
    set(${ergebnis} "${relativ}" PARENT_SCOPE)
  else()
    set(${ergebnis} "${CMAKE_INSTALL_PREFIX}/${relativ}" PARENT_SCOPE)
  endif()
endfunction()

taktwart_voll("${taktwart_bindir}" bindir)
taktwart_voll("${taktwart_unitdir}" unitdir)

foreach(unit taktboot.service taktboot-taeglich.service taktboot-taeglich.timer)
  file(READ "${taktwart_dist}/${unit}" text)
  string(REPLACE "@bindir@" "${bindir}" text "${text}")
  file(WRITE "${taktwart_ablage}/${unit}" "${text}")
  file(INSTALL DESTINATION "${unitdir}" TYPE FILE FILES "${taktwart_ablage}/${unit}")
endforeach()
