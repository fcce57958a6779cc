#pragma once

#include "print/sheet_composer.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace strunova {
class ItemList;
class ListBoxItems;
class PageView;
class ResourceLibrary;
class TChordBase;
}

// The print preview: the composed chord sheet beside an editable copy of
// the print list. Created hidden at start; closing it only hides it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentWidth = 1001;
    static constexpr int ContentHeight = 1125;
    static constexpr int FirstScroll = 286;

    TForm3(const strunova::ResourceLibrary &resources, const strunova::TChordBase &base,
           QWidget *parent = nullptr);
    ~TForm3() override;

    QScrollArea *scrollBox = nullptr;
    QWidget *content = nullptr;
    strunova::PageView *print = nullptr; // the page, at full size
    QLabel *sLabel1 = nullptr;           // "Список печати:"
    QListWidget *sListBox1 = nullptr;    // the preview list
    QPushButton *sButton1 = nullptr;     // "Применить"
    QPushButton *sButton2 = nullptr;     // "Печать"
    QPushButton *sButton3 = nullptr;     // "Добавить пробел"
    QPushButton *sButton4 = nullptr;     // "Удалить"
    QPushButton *sButton5 = nullptr;     // "Вверх"
    QPushButton *sButton6 = nullptr;     // "Вниз"
    QProgressBar *sGauge1 = nullptr;

    // Draws the page from items; the caller's gauge shows the progress.
    // In the preview, events are processed after every item.
    void ComposeSheet(const strunova::ItemList &items, strunova::SheetProgress *gauge, bool inPreview);
    const QImage &page() const { return m_composer.page(); }
    strunova::ItemList &previewList();

    // Replaces the preview list by items, the last one selected.
    void fillList(const QStringList &items);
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

    strunova::SheetComposer m_composer;
    std::unique_ptr<strunova::ListBoxItems> m_list;
    std::unique_ptr<QPrinter> m_printer;
    PrintDialogRunner m_printDialog;
    bool m_shownBefore = false;
};
