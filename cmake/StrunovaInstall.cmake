# `cmake --install <build> --prefix <prefix>` lays the program out as Linux
# programs are:
#   <prefix>/bin/strunova, <prefix>/bin/chordbase
#   <prefix>/share/strunova/       base.zarnik, res.rcc, CALIBRI.TTF, Skins/
#   <prefix>/share/applications/   the desktop entry
#   <prefix>/share/metainfo/       the AppStream description
#   <prefix>/share/icons/hicolor/  the icon in every size the build draws
# Both programs look for their data beside themselves first (the build
# folder, a portable copy) and then in ../share/strunova, so the two folder
# names below are fixed, whatever GNUInstallDirs would choose. The settings
# of an installed program go to ~/.config/strunova/config.ini.

set(STRUNOVA_INSTALL_BINDIR bin)
set(STRUNOVA_INSTALL_DATADIR share/strunova)
set(STRUNOVA_APP_ID org.strunova.Strunova)
set(STRUNOVA_LINUX_FILES ${CMAKE_SOURCE_DIR}/assets/linux)
# The icons are drawn with the other pictures, in the build that drew them.
if(STRUNOVA_DATA_FROM)
    set(STRUNOVA_ICON_DIR ${STRUNOVA_DATA_FROM}/res)
else()
    set(STRUNOVA_ICON_DIR ${CMAKE_BINARY_DIR}/res)
endif()

install(TARGETS strunova chordbase RUNTIME DESTINATION ${STRUNOVA_INSTALL_BINDIR})

install(FILES
        ${STRUNOVA_PROGRAM_DIR}/base.zarnik
        ${STRUNOVA_PROGRAM_DIR}/res.rcc
        ${STRUNOVA_PROGRAM_DIR}/CALIBRI.TTF
    DESTINATION ${STRUNOVA_INSTALL_DATADIR})
install(DIRECTORY ${STRUNOVA_PROGRAM_DIR}/Skins DESTINATION ${STRUNOVA_INSTALL_DATADIR})

install(FILES ${STRUNOVA_LINUX_FILES}/${STRUNOVA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${STRUNOVA_LINUX_FILES}/${STRUNOVA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

install(FILES ${STRUNOVA_ICON_DIR}/strunova.png DESTINATION share/icons/hicolor/256x256/apps)
foreach(size 16 24 32 48 64 128)
    install(FILES ${STRUNOVA_ICON_DIR}/icons/${size}x${size}/strunova.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/StrunovaPackage.cmake)
