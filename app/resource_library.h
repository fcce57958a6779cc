#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace strunova {

// The program's pictures, packed in res.rcc and fetched by name. Latin
// letters match without regard to case; every other character (the Cyrillic
// "М" of the major kind among them) must match exactly.
class ResourceLibrary {
public:
    ResourceLibrary() = default;
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary &) = delete;
    ResourceLibrary &operator=(const ResourceLibrary &) = delete;

    // Opens the bundle; loading the same file again does nothing. Throws
    // Error naming the file and the reason when it cannot be opened.
    void load(const QString &path);
    bool isLoaded() const { return !m_path.isEmpty(); }

    bool contains(const QString &name) const;
    // Throws Error "Resource NAME not found" when the bundle lacks the
    // picture; nothing is decoded.
    void require(const QString &name) const;
    // Throws Error "Resource NAME not found".
    QImage picture(const QString &name) const;
    QPixmap pixmap(const QString &name) const;

    static QString foldName(const QString &name);

private:
    // The resource path of the picture, empty when there is none.
    QString findFile(const QString &name) const;

    QString m_path;
    QString m_mapRoot;
    // Folded name -> resource path of every file, listed on the first name
    // that the direct lookup does not find.
    mutable QHash<QString, QString> m_files;
    mutable bool m_indexed = false;
};

} // namespace strunova
