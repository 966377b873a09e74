# The web site server as an install component of its own, "site", left out
# of a plain `cmake --install` (which installs the game):
#   cmake --install build --component site --prefix P
#   P/bin/brikavo-site                  the server
#   P/share/brikavo-site/               its pictures and style sheet (site/),
#                                       the downloads it offers (Skins, PICTURES)
#                                       and the game's icon it shows
#   P/lib/systemd/system/brikavo-site.service, P/share/man/man8/brikavo-site.8.gz
#   (and P/share/man/LANG/man8/brikavo-site.8.gz),
#   P/share/doc/brikavo-site/
# and its Debian package, brikavo-site (cpack --config CPackSiteConfig.cmake).
set(site_dest ${CMAKE_INSTALL_DATADIR}/brikavo-site)
install(TARGETS brikavo-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT site EXCLUDE_FROM_ALL)
install(DIRECTORY ${BRIKAVO_APPDIR}/site DESTINATION ${site_dest} COMPONENT site EXCLUDE_FROM_ALL)
install(DIRECTORY ${BRIKAVO_APPDIR}/Skins DESTINATION ${site_dest} COMPONENT site EXCLUDE_FROM_ALL
  FILES_MATCHING PATTERN "*.pel")
install(DIRECTORY ${BRIKAVO_APPDIR}/PICTURES DESTINATION ${site_dest} COMPONENT site EXCLUDE_FROM_ALL
  FILES_MATCHING PATTERN "*.lpc")
install(FILES ${BRIKAVO_APPDIR}/IMAGES/brikavo32.png DESTINATION ${site_dest}/IMAGES COMPONENT site EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/siteserver/systemd/brikavo-site.service DESTINATION lib/systemd/system
  COMPONENT site EXCLUDE_FROM_ALL)

add_custom_command(OUTPUT ${gz_dir}/brikavo-site.8.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gz_dir}
  COMMAND gzip -9 -n -c ${BRIKAVO_PACKAGING_DIR}/brikavo-site.8 > ${gz_dir}/brikavo-site.8.gz
  DEPENDS ${BRIKAVO_PACKAGING_DIR}/brikavo-site.8
  COMMENT "Compressing brikavo-site.8")
add_custom_target(brikavo_site_packaging_files ALL DEPENDS ${gz_dir}/brikavo-site.8.gz)
install(FILES ${gz_dir}/brikavo-site.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT site EXCLUDE_FROM_ALL)
# Made with the game's manual pages (BrikavoInstall.cmake).
foreach(language ${BRIKAVO_DOC_LANGUAGES})
  install(FILES ${gz_dir}/${language}/brikavo-site.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man8
    COMPONENT site EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${gz_dir}/changelog.gz ${BRIKAVO_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brikavo-site
  COMPONENT site EXCLUDE_FROM_ALL)

configure_file(${BRIKAVO_PACKAGING_DIR}/site/CPackSiteConfig.cmake.in ${CMAKE_BINARY_DIR}/CPackSiteConfig.cmake @ONLY)
