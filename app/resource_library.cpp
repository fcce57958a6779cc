#include "app/resource_library.h"

#include "chords/error.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QResource>

namespace strunova {

QString ResourceLibrary::foldName(const QString &name)
{
    QString folded = name;
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

ResourceLibrary::~ResourceLibrary()
{
    if (isLoaded())
        QResource::unregisterResource(m_path, m_mapRoot);
}

void ResourceLibrary::load(const QString &path)
{
    if (m_path == path)
        return;
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("Не удалось открыть файл %1: файл не найден").arg(path));
    if (!info.isReadable())
        throw Error(QStringLiteral("Не удалось открыть файл %1: нет доступа на чтение").arg(path));
    static int bundles = 0;
    const QString mapRoot = QStringLiteral("/strunova-res-%1").arg(++bundles);
    if (!QResource::registerResource(path, mapRoot))
        throw Error(QStringLiteral("Не удалось открыть файл %1: это не набор ресурсов программы").arg(path));

    QHash<QString, QString> files;
    QDirIterator it(QLatin1Char(':') + mapRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(foldName(QFileInfo(file).completeBaseName()), file);
    }
    if (isLoaded())
        QResource::unregisterResource(m_path, m_mapRoot);
    m_path = path;
    m_mapRoot = mapRoot;
    m_files = std::move(files);
}

bool ResourceLibrary::contains(const QString &name) const
{
    return m_files.contains(foldName(name));
}

QImage ResourceLibrary::picture(const QString &name) const
{
    const auto found = m_files.constFind(foldName(name));
    QImage image;
    if (found == m_files.cend() || !image.load(found.value()))
        throw Error(QStringLiteral("Resource %1 not found").arg(name));
    return image;
}

QPixmap ResourceLibrary::pixmap(const QString &name) const
{
    return QPixmap::fromImage(picture(name));
}

QStringList ResourceLibrary::names() const
{
    QStringList result;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        result.append(QFileInfo(it.value()).completeBaseName());
    return result;
}

} // namespace strunova
