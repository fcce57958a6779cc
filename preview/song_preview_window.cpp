/*
 * Shows a song's pages stacked in a scroll area and lets the user print them or save them as a
 * PDF. The pages and title are kept for the window's life. The constructor builds the controls,
 * connects the buttons and installs default dialog runners, which the setters may replace before a
 * click. Each click runs through runHandler. printClick asks the print dialog and then prints on a
 * printer made on first use. savePdfClick asks for a file name and writes the PDF.
 */
#include "preview/song_preview_window.h"

#include "app/error_report.h"
#include "chords/error.h"
#include "preview/sheet_printer.h"
#include "print/song_painter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

SongPreviewWindow::SongPreviewWindow(std::vector<strunova::SongPage> pages, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window), m_pages(std::move(pages)), m_title(title)
{
    setObjectName(QStringLiteral("songPreview"));
    setWindowTitle(QCoreApplication::translate("SongPreviewWindow", "Песня — просмотр"));
    createControls();
    wireHandlers();
    // The dialog edits the printer in place, so the user's choices stay on m_printer for the next
    // print.
    m_printDialog = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // Suggests the song title plus ".pdf". The empty name returned on cancel makes savePdfClick
    // write nothing.
    m_chooseFile = [this] {
        return QFileDialog::getSaveFileName(this, QCoreApplication::translate("SongPreviewWindow", "Сохранить PDF"), m_title + QStringLiteral(".pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    };
    // Page width plus 60, so the window opens at 854 by 900.
    resize(PageWidth + 60, 900);
}

SongPreviewWindow::~SongPreviewWindow() = default;

void SongPreviewWindow::createControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    m_print = new QPushButton(QCoreApplication::translate("SongPreviewWindow", "Печать"), this);
    m_print->setObjectName(QStringLiteral("printSong"));
    m_print->setToolTip(QCoreApplication::translate("SongPreviewWindow", "Напечатать песню"));
    m_savePdf = new QPushButton(QCoreApplication::translate("SongPreviewWindow", "Сохранить PDF…"), this);
    m_savePdf->setObjectName(QStringLiteral("saveSongPdf"));
    m_savePdf->setToolTip(QCoreApplication::translate("SongPreviewWindow", "Сохранить страницы песни в файл PDF"));
    buttons->addWidget(m_print);
    buttons->addWidget(m_savePdf);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("songPages"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    // The column has no parent yet; setWidget below hands it to the scroll area.
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("songPagesColumn"));
    auto *pagesLayout = new QVBoxLayout(column);
    pagesLayout->setSpacing(12);
    for (const strunova::SongPage &page : m_pages) {
        auto *picture = new QLabel(column);
        // Names come from each page's number, for example songPage2 and «Страница 2».
        picture->setObjectName(QStringLiteral("songPage%1").arg(page.number));
        // Each page is rendered once here at PageWidth; m_pages is set only in the constructor.
        picture->setPixmap(QPixmap::fromImage(strunova::songPageImage(page, PageWidth)));
        picture->setFrameShape(QFrame::Box);
        picture->setAccessibleName(QCoreApplication::translate("SongPreviewWindow", "Страница %1").arg(page.number));
        pagesLayout->addWidget(picture);
    }
    m_scroll->setWidget(column);
    layout->addWidget(m_scroll, 1);
}

void SongPreviewWindow::wireHandlers()
{
    // Each click's work goes through runHandler, since printSongPages and writeSongPdf can throw
    // Error.
    connect(m_print, &QPushButton::clicked, this, [this] { strunova::runHandler([this] { printClick(); }); });
    connect(m_savePdf, &QPushButton::clicked, this, [this] { strunova::runHandler([this] { savePdfClick(); }); });
}

void SongPreviewWindow::printClick()
{
    // Made on the first print only, so later prints reuse the printer and the choices made in the
    // dialog.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A cancelled dialog prints nothing.
    if (!m_printDialog(*m_printer))
        return;
    strunova::printSongPages(*m_printer, m_pages, m_title);
}

void SongPreviewWindow::savePdfClick()
{
    const QString path = m_chooseFile();
    if (path.isEmpty())
        return;
    strunova::writeSongPdf(m_pages, path, m_title);
}
