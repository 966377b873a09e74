# Run by CPack on the staged package before it is built: Debian keeps the
# programs of its games section in /usr/games. The game finds its data and its
# libraries from there just as from /usr/bin (../share/brikavo, ../lib/brikavo).
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
if(NOT EXISTS ${usr}/bin/stakko)
  message(FATAL_ERROR "no usr/bin/stakko in the staged package ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(RENAME ${usr}/bin ${usr}/games)
