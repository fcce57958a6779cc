#pragma once

#include <QString>

namespace strunova {

// Skins live in the folder "Skins" of the program folder, one folder per
// skin holding skin.qss (a Qt style sheet) and the pictures it uses.
inline const QString SkinsFolderName = QStringLiteral("Skins");
inline const QString SkinStyleFileName = QStringLiteral("skin.qss");

// A skin name is only ever one folder name: empty names, path separators,
// "." and ".." are refused.
bool isSafeSkinName(const QString &name);

// The folder of the named skin when it holds a style sheet, else empty.
QString skinFolder(const QString &programDir, const QString &name);

// The style sheet text with every relative url(...) turned into an absolute
// path inside the skin folder, so pictures load whatever the working folder.
QString resolveSkinUrls(const QString &styleSheet, const QString &folder);

// The style sheet of the named skin, ready for the application; empty when
// the name is unsafe or names no skin (the plain look).
QString skinStyleSheet(const QString &programDir, const QString &name);

// Applies the named skin to every window of the application, or the plain
// look when there is no such skin. Returns whether a skin was applied.
bool applySkin(const QString &programDir, const QString &name);

} // namespace strunova
