# The translations of what the desktop and man show: the menu entry's and the
# metadata's .po files cover every English text and nothing else, and the
# manual pages of every language render and match the English ones. (The
# merged files themselves are validated by the install test.)
add_test(NAME L10n.DesktopEntryAndMetadataTranslationsAreCompleteAndCurrent
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/desktop-po.sh check ${PROJECT_SOURCE_DIR})
add_test(NAME L10n.ManualPagesRenderAndMatchTheEnglishOnes
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/l10n/check_manpages.sh ${PROJECT_SOURCE_DIR} ${BRIKAVO_DOC_LANGUAGES})
set_tests_properties(L10n.DesktopEntryAndMetadataTranslationsAreCompleteAndCurrent
  L10n.ManualPagesRenderAndMatchTheEnglishOnes PROPERTIES LABELS l10n TIMEOUT 120)
