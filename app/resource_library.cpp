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
    // Qt maps the file into memory: registering costs the same for a bundle
    // of ten pictures or of thousands.
    if (!QResource::registerResource(path, mapRoot))
        throw Error(QStringLiteral("Не удалось открыть файл %1: это не набор ресурсов программы").arg(path));
    if (isLoaded())
        QResource::unregisterResource(m_path, m_mapRoot);
    m_path = path;
    m_mapRoot = mapRoot;
    m_files.clear();
    m_indexed = false;
}

QString ResourceLibrary::findFile(const QString &name) const
{
    // The generator puts every picture at the top of the bundle as NAME.png
    // (the windows' opaque pictures as NAME.bmp) and the program asks by
    // those very names, so a lookup in the bundle's tree finds it. Listing
    // the bundle's thousands of diagrams is left for names in another case
    // or another place, and for misses.
    if (!isLoaded())
        return {};
    if (!name.isEmpty() && !name.contains(u'/')) {
        for (const QLatin1String suffix : {QLatin1String(".png"), QLatin1String(".bmp")}) {
            const QString direct = QLatin1Char(':') + m_mapRoot + QLatin1Char('/') + name + suffix;
            // A folder of that name has no data of its own; its size is 0.
            const QResource resource(direct);
            if (resource.isValid() && resource.size() > 0)
                return direct;
        }
    }
    if (!m_indexed) {
        QDirIterator it(QLatin1Char(':') + m_mapRoot, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            m_files.insert(foldName(QFileInfo(file).completeBaseName()), file);
        }
        m_indexed = true;
    }
    return m_files.value(foldName(name));
}

bool ResourceLibrary::contains(const QString &name) const
{
    return !findFile(name).isEmpty();
}

void ResourceLibrary::require(const QString &name) const
{
    if (findFile(name).isEmpty())
        throw Error(QStringLiteral("Resource %1 not found").arg(name));
}

QImage ResourceLibrary::picture(const QString &name) const
{
    const QString file = findFile(name);
    QImage image;
    if (file.isEmpty() || !image.load(file))
        throw Error(QStringLiteral("Resource %1 not found").arg(name));
    return image;
}

QPixmap ResourceLibrary::pixmap(const QString &name) const
{
    return QPixmap::fromImage(picture(name));
}

} // namespace strunova
