#pragma once

// «Песня — просмотр»: a song's pages as they will print, one under another,
// with «Печать» (the print dialog) and «Сохранить PDF…». A window of its
// own: the chord sheet's preview is not touched.

#include "print/song_layout.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class SongPreviewWindow : public QWidget {
public:
    // The on-screen page width in pixels: A4 at 96 dots per inch.
    static constexpr int PageWidth = 794;

    SongPreviewWindow(std::vector<strunova::SongPage> pages, const QString &title, QWidget *parent = nullptr);
    ~SongPreviewWindow() override;

    const std::vector<strunova::SongPage> &pages() const { return m_pages; }

    // Shows the print dialog for printer; returns whether the user confirmed.
    // Tests replace it to print to a file without a dialog.
    using PrintDialogRunner = std::function<bool(QPrinter &)>;
    void setPrintDialogRunner(PrintDialogRunner runner) { m_printDialog = std::move(runner); }
    // Asks where to save the PDF; an empty name cancels.
    using FileChooser = std::function<QString()>;
    void setSaveFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    void printClick();   // «Печать»
    void savePdfClick(); // «Сохранить PDF…»

private:
    void createControls();
    void wireHandlers();

    std::vector<strunova::SongPage> m_pages;
    QString m_title;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_savePdf = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    PrintDialogRunner m_printDialog;
    FileChooser m_chooseFile;
};
