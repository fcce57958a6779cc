/*
 * Turns a skin name into the application's style sheet. The name must be a single folder name, and
 * that folder under Skins must hold skin.qss. The file is read as UTF-8, its relative url(...)
 * references are rewritten to absolute paths inside the folder, and the result is set on the
 * QApplication. Any failure gives an empty sheet, the plain look.
 */
#include "shell/skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace strunova {

bool isSafeSkinName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Any ".." substring is refused, so a name such as "a..b" is rejected as well.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
        return false;
    // A drive letter or a NUL byte would also lead out of the skins folder.
    return !name.contains(u':') && !name.contains(QChar(0));
}

QString skinFolder(const QString &programDir, const QString &name)
{
    if (!isSafeSkinName(name))
        return {};
    const QString folder = QDir(programDir).filePath(SkinsFolderName + u'/' + name);
    if (!QFileInfo(QDir(folder).filePath(SkinStyleFileName)).isFile())
        return {};
    return QDir(folder).absolutePath();
}

QString resolveSkinUrls(const QString &styleSheet, const QString &folder)
{
    // Group 1 is an optional quote and group 2 the target; \1 makes the closing quote match the
    // opening one, so url( 'a.png' ) gives a.png.
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]*)\1\s*\))"));
    const QDir dir(folder);
    QString result;
    qsizetype last = 0;
    auto it = url.globalMatch(styleSheet);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString target = match.captured(2).trimmed();
        result += QStringView(styleSheet).sliced(last, match.capturedStart() - last);
        // Empty targets, Qt resource paths starting with ':' and absolute paths are copied
        // unchanged.
        if (target.isEmpty() || target.startsWith(u':') || QDir::isAbsolutePath(target)) {
            result += match.captured(0);
        } else {
            // Only pictures inside the skin's own folder are taken.
            const QString path = QDir::cleanPath(dir.absoluteFilePath(target));
            // cleanPath folds ".." before the prefix test, so a target such as ../x.png resolves
            // outside the folder and becomes an empty url.
            result += path.startsWith(dir.absolutePath() + u'/') ? QStringLiteral("url(\"%1\")").arg(path)
                                                                  : QStringLiteral("url(\"\")");
        }
        last = match.capturedEnd();
    }
    result += QStringView(styleSheet).sliced(last);
    return result;
}

QString skinStyleSheet(const QString &programDir, const QString &name)
{
    const QString folder = skinFolder(programDir, name);
    if (folder.isEmpty())
        return {};
    QFile file(QDir(folder).filePath(SkinStyleFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return resolveSkinUrls(QString::fromUtf8(file.readAll()), folder);
}

bool applySkin(const QString &programDir, const QString &name)
{
    const QString styleSheet = skinStyleSheet(programDir, name);
    // Without a QApplication no sheet is set, but the return value still reports whether a skin's
    // sheet was found.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        application->setStyleSheet(styleSheet);
    return !styleSheet.isEmpty();
}

} // namespace strunova
