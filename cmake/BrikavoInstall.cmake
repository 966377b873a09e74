# The installed layout (cmake --install build --prefix P) and the Debian
# package made from it (cpack -G DEB):
#   P/bin/stakko, P/bin/ScorePost       the programs
#   P/lib/brikavo/libunrar.so           the archive library, private to the game
#                                       (it looks in AppDir/../lib/brikavo)
#   P/lib/brikavo/libbrikavo_sound.so,  the sound and gamepad modules, loaded
#     libbrikavo_gamepad.so             only when the game needs them
#   P/share/brikavo/                    the game's data, read-only: the tree the
#                                       program folder holds beside the programs
#   P/share/applications, metainfo, icons/hicolor, man/man6, man/LANG/man6,
#   doc/brikavo
# The Debian package puts the programs in /usr/games, as Debian does for its
# games section; the rest is the same under /usr.
# The program folder of a build (build/bin) stays a complete portable game.
include(GNUInstallDirs)

set(BRIKAVO_APP_ID example.korvantix.Brikavo)
set(BRIKAVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# Folders of the program folder that hold the game's data. What the game
# writes at run time (settings, best scores, unpacked archive members, SAVE)
# sits beside them in a portable folder and is never installed.
set(BRIKAVO_DATA_FOLDERS FIGURES SOUND BACK_GRD IMAGES CACHE INTERNAL "")
set(BRIKAVO_ARCHIVE_FOLDERS Skins PICTURES CACHE INTERNAL "")

# Installed folders are 0755 whatever the installing user's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS stakko ScorePost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A library that is only ever opened by dlopen: no executable bit. The folder
# is fixed (never lib/<triplet>): the game looks in ../lib/brikavo beside its
# bin folder.
install(TARGETS unrar brikavo_sound brikavo_gamepad LIBRARY DESTINATION lib/brikavo
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(data_dest ${CMAKE_INSTALL_DATADIR}/brikavo)
foreach(folder ${BRIKAVO_DATA_FOLDERS})
  install(DIRECTORY ${BRIKAVO_APPDIR}/${folder} DESTINATION ${data_dest})
endforeach()
install(DIRECTORY ${BRIKAVO_APPDIR}/Skins DESTINATION ${data_dest} FILES_MATCHING PATTERN "*.pel")
install(DIRECTORY ${BRIKAVO_APPDIR}/PICTURES DESTINATION ${data_dest} FILES_MATCHING PATTERN "*.lpc")
install(FILES ${BRIKAVO_APPDIR}/brikavo.html ${BRIKAVO_APPDIR}/brikavo-help.css DESTINATION ${data_dest})
foreach(language ${BRIKAVO_DOC_LANGUAGES})
  install(FILES ${BRIKAVO_APPDIR}/brikavo.${language}.html DESTINATION ${data_dest})
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/BrikavoDesktopL10n.cmake)
install(FILES ${BRIKAVO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRIKAVO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${BRIKAVO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages and the changelog are installed compressed (gzip -n: no name or
# time stamp, so every build gives the same bytes), as Debian expects.
set(gz_dir ${CMAKE_BINARY_DIR}/packaging)
set(gz_files "")
foreach(file stakko.6 ScorePost.6 changelog)
  add_custom_command(OUTPUT ${gz_dir}/${file}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gz_dir}
    COMMAND gzip -9 -n -c ${BRIKAVO_PACKAGING_DIR}/${file} > ${gz_dir}/${file}.gz
    DEPENDS ${BRIKAVO_PACKAGING_DIR}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND gz_files ${gz_dir}/${file}.gz)
endforeach()
# The translated manual pages (translations/man/LANG/) go where man looks for
# them in that language: P/share/man/LANG/man6.
foreach(language ${BRIKAVO_DOC_LANGUAGES})
  foreach(file stakko.6 ScorePost.6 brikavo-site.8)
    set(source ${PROJECT_SOURCE_DIR}/translations/man/${language}/${file})
    add_custom_command(OUTPUT ${gz_dir}/${language}/${file}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gz_dir}/${language}
      COMMAND gzip -9 -n -c ${source} > ${gz_dir}/${language}/${file}.gz
      DEPENDS ${source}
      COMMENT "Compressing ${language}/${file}")
    list(APPEND gz_files ${gz_dir}/${language}/${file}.gz)
  endforeach()
  install(FILES ${gz_dir}/${language}/stakko.6.gz ${gz_dir}/${language}/ScorePost.6.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
endforeach()
add_custom_target(brikavo_packaging_files ALL DEPENDS ${gz_files})
install(FILES ${gz_dir}/stakko.6.gz ${gz_dir}/ScorePost.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${gz_dir}/changelog.gz ${BRIKAVO_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brikavo)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brikavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR 7kq)
set(CPACK_PACKAGE_CONTACT "Brikavo developers <support@korvantix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinned falling-blocks puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Figures fall into a field of 12 by 22 cells; move, turn and drop them so that
they fill whole rows. Skins reshape and repaint every window, picture sets
change the background every hundred points, and the ten best scores are kept
between runs. ScorePost, its companion, uploads the best scores to the maker's
web site.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PRE_BUILD_SCRIPTS ${BRIKAVO_PACKAGING_DIR}/debian_games.cmake)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.korvantix.example/)
# The libraries the programs and the modules link come from dpkg-shlibdeps
# (SDL through the gamepad module); what they only load at run time is named
# here: the fonts the skins ask for and the sound output's decoders.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
