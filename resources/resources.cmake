# The help book, the program's icon, its desktop entry and its AppStream metadata.
#
# Included by src/ui/CMakeLists.txt right after it defines the static library blotix_ui: the
# help pages and the icons are bundled into that library as Qt resources, under the same paths
# as here (":/help/index.html", ":/icons/hicolor/32x32/apps/blotix.png"). The PNG icons are
# rendered from icons/blotix.svg once and kept in the tree; the build does not render them.
# icons/about holds the About box's picture at its size, 33 pixels, and at twice that.

include(GNUInstallDirs)

set(BLOTIX_RESOURCE_DIR "${PROJECT_SOURCE_DIR}/resources")
set(BLOTIX_ICON_SIZES 16 32 48 64 128 256)

set(blotix_resource_files
    help/style.css
    help/style-dark.css
    help/index.html
    help/rules.html
    help/playing.html
    help/options.html
    help/options-players.html
    help/options-board.html
    help/options-network.html
    help/options-sound.html
    help/options-appearance.html
    help/network.html
    help/chat.html
    help/statistics.html
    icons/blotix.svg
    icons/about/blotix-33.png
    icons/about/blotix-66.png
)
foreach(size IN LISTS BLOTIX_ICON_SIZES)
    list(APPEND blotix_resource_files icons/hicolor/${size}x${size}/apps/blotix.png)
endforeach()
list(TRANSFORM blotix_resource_files PREPEND "${BLOTIX_RESOURCE_DIR}/")

qt_add_resources(blotix_ui "blotix_resources"
    PREFIX "/"
    BASE "${BLOTIX_RESOURCE_DIR}"
    FILES ${blotix_resource_files}
)

# Installed, the desktop entry, the icons and the AppStream metadata all carry the program's
# desktop id, BLOTIX_APP_ID; inside the program the icons keep their short names.
install(FILES "${BLOTIX_RESOURCE_DIR}/${BLOTIX_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BLOTIX_RESOURCE_DIR}/${BLOTIX_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS BLOTIX_ICON_SIZES)
    install(FILES "${BLOTIX_RESOURCE_DIR}/icons/hicolor/${size}x${size}/apps/blotix.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
        RENAME "${BLOTIX_APP_ID}.png")
endforeach()
install(FILES "${BLOTIX_RESOURCE_DIR}/icons/blotix.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME "${BLOTIX_APP_ID}.svg")
