# `cmake --install <build> --prefix <prefix>` puts the whole program folder
# under <prefix>/lib/strunova (the program finds every file beside itself),
# links <prefix>/bin/strunova to it and adds a desktop entry and an icon so
# the program appears in the desktop's menu. The settings file is written
# into the program folder, so a prefix the user owns (~/.local) keeps it.

install(TARGETS strunova RUNTIME DESTINATION lib/strunova)
install(DIRECTORY ${STRUNOVA_PROGRAM_DIR}/
    DESTINATION lib/strunova
    USE_SOURCE_PERMISSIONS
    PATTERN config.ini EXCLUDE
    PATTERN strunova EXCLUDE)

install(FILES ${CMAKE_BINARY_DIR}/res/strunova.png
    DESTINATION share/icons/hicolor/256x256/apps
    OPTIONAL)
install(FILES ${CMAKE_BINARY_DIR}/res/strunova.png
    DESTINATION share/pixmaps
    OPTIONAL)

# The link and the desktop entry name the prefix given at install time.
install(CODE [[
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "${root}/bin" "${root}/share/applications")
    file(CREATE_LINK "../lib/strunova/strunova" "${root}/bin/strunova" SYMBOLIC)
    message(STATUS "Installing: ${root}/bin/strunova -> ../lib/strunova/strunova")
    file(WRITE "${root}/share/applications/strunova.desktop"
"[Desktop Entry]
Type=Application
Name=Strunova
GenericName=Guitar chords
GenericName[ru]=Аккорды для гитары
Comment=Guitar chord reference and practice
Comment[ru]=Справочник аккордов и тренажёр для гитары
Exec=${CMAKE_INSTALL_PREFIX}/bin/strunova
Icon=strunova
Terminal=false
Categories=Audio;Music;Education;Qt;
Keywords=guitar;chords;tablature;
")
    message(STATUS "Installing: ${root}/share/applications/strunova.desktop")
]])
