#pragma once

#include "print/print_list.h"
#include "print/sheet_composer.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace strunova {
class PageView;
class PrintListModel;
class PrintListView;
class ResourceLibrary;
}

// The print preview: the composed chord sheet beside an editable copy of
// the print list. Created hidden at start; closing it only hides it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentWidth = 1001;
    static constexpr int ContentHeight = 1125;
    static constexpr int FirstScroll = 286;

    explicit TForm3(const strunova::ResourceLibrary &resources, QWidget *parent = nullptr);
    ~TForm3() override;

    // Draws the page from list; the caller's gauge shows the progress.
    // In the preview, events are processed after every entry.
    void ComposeSheet(const strunova::PrintListModel &list, strunova::SheetProgress *gauge, bool inPreview);
    const QImage &page() const { return m_composer.page(); }
    // The marks of the page as last composed, which "Печать" prints.
    const strunova::SheetDrawing &drawing() const { return m_composer.drawing(); }
    // The preview list: a copy of the print list, edited here only.
    strunova::PrintListModel &previewList() { return *m_list; }
    const strunova::PrintListModel &previewList() const { return *m_list; }

    // Replaces the preview list by a copy of entries, the last one selected.
    void fillList(const std::vector<strunova::PrintEntry> &entries);
    // Shows the window without waiting for it, maximised, on top.
    void showPreview();

    // The printer of the next job; the print dialog's choices stay on it.
    QPrinter &printer();
    // Shows the print dialog for printer; returns whether the user confirmed.
    // Tests replace it to print to a file without a dialog.
    using PrintDialogRunner = std::function<bool(QPrinter &)>;
    void setPrintDialogRunner(PrintDialogRunner runner) { m_printDialog = std::move(runner); }

    void sButton1Click(); // "Применить"
    void sButton2Click(); // "Печать"
    void sButton3Click(); // "Добавить пробел"
    void sButton4Click(); // "Удалить"
    void sButton5Click(); // "Вверх"
    void sButton6Click(); // "Вниз"

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    void routeKeys();
    void FormKeyDown(QKeyEvent *event);
    // The key table: the button a key clicks with control focused, or none.
    QPushButton *buttonForKey(QWidget *control, int virtualKey) const;

    QScrollArea *scrollBox = nullptr;
    QWidget *content = nullptr;
    strunova::PageView *print = nullptr;       // the page, at full size
    QLabel *sLabel1 = nullptr;                 // "Список печати:"
    strunova::PrintListView *sListBox1 = nullptr; // the preview list
    QPushButton *sButton1 = nullptr;           // "Применить"
    QPushButton *sButton2 = nullptr;           // "Печать"
    QPushButton *sButton3 = nullptr;           // "Добавить пробел"
    QPushButton *sButton4 = nullptr;           // "Удалить"
    QPushButton *sButton5 = nullptr;           // "Вверх"
    QPushButton *sButton6 = nullptr;           // "Вниз"
    QProgressBar *sGauge1 = nullptr;

    strunova::SheetComposer m_composer;
    strunova::PrintListModel *m_list = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    PrintDialogRunner m_printDialog;
    bool m_shownBefore = false;
};
