#pragma once

#include <QString>

namespace strunova {

// Where the program's data files lie. A build folder or a portable copy keeps
// them beside the binary; an installation keeps the binary in <prefix>/bin
// and the data in <prefix>/share/strunova.
struct ProgramFolder {
    QString path;
    bool installed = false; // found in the installation's share folder, not beside the binary
};

// The data folder of an installation, relative to the folder of its binaries.
inline const QString InstalledDataFolder = QStringLiteral("../share/strunova");

// True when the folder holds the chord base or the picture bundle. One file
// is enough: a copy that has lost the other is reported by name where it was
// looked for, rather than quietly mixed with another copy's files.
bool holdsProgramData(const QString &folder);

// The data beside the binary first, then the installation's share folder.
// When neither holds any, the binary's own folder, so that the missing file
// is reported where the program looked first.
ProgramFolder findProgramFolder(const QString &binaryFolder);

} // namespace strunova
