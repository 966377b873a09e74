# The menu entry and the AppStream metadata with their translations: the
# English files in packaging/ are the templates, translations/desktop/*.po
# the translations (gettext's own format, which desktop and AppStream tools
# and translators know); msgfmt merges them into the files that are
# installed (Name[de]=..., xml:lang="de").
#   BRIKAVO_DESKTOP_FILE, BRIKAVO_METAINFO_FILE   the merged files
# `cmake --build build --target brikavo_update_desktop_po` brings the .po
# files up to date with the templates after an English text changed.
find_program(BRIKAVO_MSGFMT msgfmt REQUIRED)
find_program(BRIKAVO_XGETTEXT xgettext REQUIRED)
find_program(BRIKAVO_MSGMERGE msgmerge REQUIRED)

set(desktop_po_dir ${PROJECT_SOURCE_DIR}/translations/desktop)
file(STRINGS ${desktop_po_dir}/LINGUAS desktop_languages REGEX "^[a-z]")
set(desktop_po_files "")
foreach(language ${desktop_languages})
  list(APPEND desktop_po_files ${desktop_po_dir}/${language}.po)
endforeach()

set(l10n_dir ${CMAKE_BINARY_DIR}/packaging)
set(BRIKAVO_DESKTOP_FILE ${l10n_dir}/${BRIKAVO_APP_ID}.desktop)
set(BRIKAVO_METAINFO_FILE ${l10n_dir}/${BRIKAVO_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${BRIKAVO_DESKTOP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${l10n_dir}
  COMMAND ${BRIKAVO_MSGFMT} --desktop --template=${BRIKAVO_PACKAGING_DIR}/${BRIKAVO_APP_ID}.desktop
    -d ${desktop_po_dir} -o ${BRIKAVO_DESKTOP_FILE}
  DEPENDS ${BRIKAVO_PACKAGING_DIR}/${BRIKAVO_APP_ID}.desktop ${desktop_po_files} ${desktop_po_dir}/LINGUAS
  COMMENT "Merging the menu entry's translations")
add_custom_command(OUTPUT ${BRIKAVO_METAINFO_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${l10n_dir}
  COMMAND ${BRIKAVO_MSGFMT} --xml --template=${BRIKAVO_PACKAGING_DIR}/${BRIKAVO_APP_ID}.metainfo.xml
    -d ${desktop_po_dir} -o ${BRIKAVO_METAINFO_FILE}
  DEPENDS ${BRIKAVO_PACKAGING_DIR}/${BRIKAVO_APP_ID}.metainfo.xml ${desktop_po_files} ${desktop_po_dir}/LINGUAS
  COMMENT "Merging the AppStream metadata's translations")
add_custom_target(brikavo_desktop_l10n ALL DEPENDS ${BRIKAVO_DESKTOP_FILE} ${BRIKAVO_METAINFO_FILE})

add_custom_target(brikavo_update_desktop_po
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/desktop-po.sh update ${PROJECT_SOURCE_DIR}
  COMMENT "Updating translations/desktop/*.po from the menu entry and the metadata")
