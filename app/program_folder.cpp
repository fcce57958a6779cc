/*
 * Picks the data folder: the binary's own folder when it holds base.zarnik or res.rcc, otherwise
 * ../share/strunova beside it, marked installed, when that folder does, and otherwise the binary's
 * folder again.
 */
#include "app/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace strunova {

bool holdsProgramData(const QString &folder)
{
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("base.zarnik"))).isFile()
           || QFileInfo(dir.filePath(QStringLiteral("res.rcc"))).isFile();
}

ProgramFolder findProgramFolder(const QString &binaryFolder)
{
    if (holdsProgramData(binaryFolder))
        return {binaryFolder, false};
    const QString shared = QDir::cleanPath(QDir(binaryFolder).filePath(InstalledDataFolder));
    if (holdsProgramData(shared))
        return {shared, true};
    return {binaryFolder, false};
}

} // namespace strunova
