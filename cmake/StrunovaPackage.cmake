# `make package` (the build's `package` target) makes a Debian package of the
# installation that StrunovaInstall.cmake lays out, rooted at /usr:
# build/strunova_<version>_<arch>.deb, installable with
# `apt-get install ./build/strunova_*.deb`.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strunova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Strunova developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guitar chord reference and practice tool")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the package's one-line synopsis; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Strunova finds a guitar chord by root, kind and bass or by its tablature,
shows up to eight fingering diagrams, marks the fingering on a fretboard of
note names and strums it through a General MIDI synthesiser. Chords collected
in a list make a one-page chord sheet to preview and print. The interface is
in Russian. The package also holds chordbase, the chord base tool for the
terminal.")

# The libraries the binaries link (Qt, the C++ runtime) are read from the
# binaries by dpkg-shlibdeps. What they load or read by name at run time is
# listed by hand:
#  - FluidSynth, which the synthesiser opens when it is first set up, and
#    PulseAudio's client library (libpulse0), which its sound output opens;
#  - the Qt platform plugins, without which no window opens;
#  - Qt's Russian translations, which its own file and print dialogs speak;
#  - a General MIDI SoundFont behind /usr/share/sounds/sf2/default-GM.sf2;
#  - the fonts that stand in for the typefaces the windows and the printed
#    sheet ask for (Arial and Tahoma, Monotype Corsiva, Mistral), and the
#    DejaVu faces that a printed sheet's chord diagrams are drawn with
#    (the condensed one is in fonts-dejavu-extra).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libfluidsynth.so.3 comes in Debian's libfluidsynth3.
string(REGEX REPLACE "^libfluidsynth\\.so\\.([0-9]+)$" "libfluidsynth\\1" STRUNOVA_FLUIDSYNTH_PACKAGE "${STRUNOVA_FLUIDSYNTH_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${STRUNOVA_FLUIDSYNTH_PACKAGE}, libpulse0, qt6-qpa-plugins, qt6-translations-l10n, timgm6mb-soundfont | sf2-soundfont-gm, fonts-liberation2, fonts-urw-base35, fonts-dejavu-core, fonts-dejavu-extra, fonts-kaushanscript | fonts-dancingscript")

include(CPack)
