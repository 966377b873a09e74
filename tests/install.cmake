# The installed game and its Debian package, as a packager and a desktop see
# them. Label "install".
add_test(NAME Install.LayoutDesktopEntryMetadataIconsManualPages
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install/check_install.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
add_test(NAME Install.DebianPackageContentsDependsLintian
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install/check_package.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(Install.LayoutDesktopEntryMetadataIconsManualPages Install.DebianPackageContentsDependsLintian
  PROPERTIES LABELS install TIMEOUT 600)
add_test(NAME Install.SitePackageLayoutUnitLintian
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install/check_site_package.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(Install.SitePackageLayoutUnitLintian PROPERTIES LABELS install TIMEOUT 600)
