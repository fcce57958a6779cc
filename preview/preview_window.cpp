/*
 * TForm3 is the print preview window: a fixed-size content area in a scroll box, holding the page
 * view, the print list, six buttons and a progress gauge. The page view shows the composer's own
 * page image, and the composer's event pump repaints it during composing, so the drawing appears
 * as it progresses. Button clicks reach their handlers through runHandler. Keys are routed in two
 * ways: KeyRoute handles them on each control, and keyPressEvent handles them when no control has
 * the focus; buttonForKey makes the choice for both. Apply recomposes the sheet from the list
 * model, and Print shows a printer dialog before printing the composer's drawing.
 */
#include "preview/preview_window.h"
#include "preview/progress_bar_gauge.h"

#include "app/error_report.h"
#include "shell/virtual_key.h"
#include "shell/key_route.h"
#include "shell/widget_helpers.h"
#include "preview/print_list_view.h"
#include "preview/sheet_printer.h"
#include "preview/page_view.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using strunova::runHandler;

namespace {

// The page's place in the content area: one sheet's size, at 8,5.
const QRect PagePlace(8, 5, strunova::Sheet::Width, strunova::Sheet::Height);

} // namespace

TForm3::TForm3(const strunova::ResourceLibrary &resources, QWidget *parent)
    : QWidget(parent), m_composer(resources)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QCoreApplication::translate("TForm3", "Предварительный просмотр"));
    createControls();
    wireHandlers();
    routeKeys();
    // Printing goes through this callable; a false result, as when the dialog is cancelled, stops
    // the print.
    m_printDialog = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    setWindowState(Qt::WindowMaximized);
}

TForm3::~TForm3() = default;

void TForm3::createControls()
{
    using namespace strunova::widgets;
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    setFont(font);

    scrollBox = new QScrollArea(this);
    scrollBox->setObjectName(QStringLiteral("scrollBox"));
    scrollBox->setFocusPolicy(Qt::NoFocus);
    scrollBox->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox);

    content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    // A fixed size larger than the window lets the scroll area scroll over the whole layout.
    content->setFixedSize(ContentWidth, ContentHeight);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    // The content's background takes the palette's button colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    content->setPalette(palette);
    scrollBox->setWidget(content);

    print = new strunova::PageView(content);
    print->setObjectName(QStringLiteral("print"));
    print->setGeometry(PagePlace);
    // From the start, the view points at the composer's page, so it shows whatever has been drawn
    // there.
    print->setPicture(&m_composer.page());
    setHint(print, QCoreApplication::translate("TForm3", "Окно просмотра"));
    print->setAccessibleName(QCoreApplication::translate("TForm3", "Лист аккордов"));
    print->setAccessibleDescription(strunova::sheetDescription({}));

    sLabel1 = new QLabel(QCoreApplication::translate("TForm3", "Список печати:"), content);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    // The caption's place; it grows to the right when the font in use
    // writes it wider than the 77 pixels it was laid out for.
    sLabel1->setGeometry(816, 8, 77, 13);
    sLabel1->resize(qMax(77, sLabel1->sizeHint().width()), 13);

    m_list = new strunova::PrintListModel(this);
    m_list->setObjectName(QStringLiteral("previewList"));
    sListBox1 = new strunova::PrintListView(content);
    sListBox1->setObjectName(QStringLiteral("sListBox1"));
    sListBox1->setGeometry(816, 24, 177, 528);
    sListBox1->setPrintList(m_list);
    sListBox1->setAccessibleName(sLabel1->text());
    sLabel1->setBuddy(sListBox1);

    sButton5 = makeButton(content, QStringLiteral("sButton5"), QCoreApplication::translate("TForm3", "Вверх"), {820, 562, 37, 25},
                          QCoreApplication::translate("TForm3", "Поднять выбранный аккорд вверх по списку "));
    sButton6 = makeButton(content, QStringLiteral("sButton6"), QCoreApplication::translate("TForm3", "Вниз"), {863, 562, 37, 25},
                          QCoreApplication::translate("TForm3", "Опустить выбранный аккорд вниз по списку"));
    sButton4 = makeButton(content, QStringLiteral("sButton4"), QCoreApplication::translate("TForm3", "Удалить"), {909, 561, 81, 25},
                          QCoreApplication::translate("TForm3", "Удалить выбранный аккорд"));
    sButton3 = makeButton(content, QStringLiteral("sButton3"), QCoreApplication::translate("TForm3", "Добавить пробел"), {819, 594, 172, 25},
                          QCoreApplication::translate("TForm3", "Добавить промежуток размером в 1 аккорд"));
    sButton1 = makeButton(content, QStringLiteral("sButton1"), QCoreApplication::translate("TForm3", "Применить"), {820, 623, 173, 25},
                          QCoreApplication::translate("TForm3", "Применить изменения"));
    sButton2 = makeButton(content, QStringLiteral("sButton2"), QCoreApplication::translate("TForm3", "Печать"), {819, 652, 173, 25},
                          QCoreApplication::translate("TForm3", "Вывести на печать"));

    // The preview routes Enter itself (it recomposes the sheet), so its
    // buttons leave the key alone.
    for (QPushButton *button : {sButton1, sButton2, sButton3, sButton4, sButton5, sButton6})
        button->setAutoDefault(false);

    sGauge1 = makePercentGauge(content, QStringLiteral("sGauge1"), {819, 680, 173, 22});

    // The tab order is list, Delete, Apply, Print, Gap, Up, Down, which is not the order the
    // buttons are placed on screen.
    setTabOrder(sListBox1, sButton4);
    setTabOrder(sButton4, sButton1);
    setTabOrder(sButton1, sButton2);
    setTabOrder(sButton2, sButton3);
    setTabOrder(sButton3, sButton5);
    setTabOrder(sButton5, sButton6);
}

void TForm3::wireHandlers()
{
    const auto wire = [this](QPushButton *button, void (TForm3::*handler)()) {
        // Each click calls its handler through runHandler. The member pointer is captured by
        // value, so one lambda serves all six buttons.
        connect(button, &QPushButton::clicked, this, [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
    };
    wire(sButton1, &TForm3::sButton1Click);
    wire(sButton2, &TForm3::sButton2Click);
    wire(sButton3, &TForm3::sButton3Click);
    wire(sButton4, &TForm3::sButton4Click);
    wire(sButton5, &TForm3::sButton5Click);
    wire(sButton6, &TForm3::sButton6Click);
    // While composing, each call repaints the page view and processes pending events, so a partly
    // drawn page shows on screen and the window keeps responding.
    m_composer.setEventPump([this] {
        print->update();
        QCoreApplication::processEvents();
    });
}

QPushButton *TForm3::buttonForKey(QWidget *control, int key) const
{
    using namespace strunova::VirtualKey;
    // Space adds a gap from any control that routes keys, and from the window itself.
    if (key == Space)
        return sButton3;
    if (key == Enter) {
        // The focused button clicks itself; the list and the window have no Enter.
        auto *button = qobject_cast<QPushButton *>(control);
        // Only a focused button on the content area counts. Passing the window itself, as
        // FormKeyDown does, gives null.
        return button && button->parentWidget() == content ? button : nullptr;
    }
    if (key == Delete || key == NumPadMinus) {
        // Moving and gap buttons keep these keys' usual (empty) meaning.
        if (control == sButton5 || control == sButton6 || control == sButton3)
            return nullptr;
        return sButton4;
    }
    return nullptr;
}

void TForm3::routeKeys()
{
    for (QWidget *control : std::initializer_list<QWidget *>{sListBox1, sButton1, sButton2, sButton3, sButton4,
                                                             sButton5, sButton6}) {
        // The callback returns true when it clicked a button, which tells KeyRoute the key was
        // used; false lets the key pass on to the control.
        strunova::KeyRoute::install(control, [this, control](int key) {
            QPushButton *button = buttonForKey(control, key);
            if (button)
                button->click();
            return button != nullptr;
        });
    }
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    runHandler([this, event] { FormKeyDown(event); });
}

// Keys reach the window itself only when none of its controls has the focus;
// a key that a focused control let pass keeps its usual meaning there.
void TForm3::FormKeyDown(QKeyEvent *event)
{
    QWidget *focused = focusWidget();
    // A focused control other than these three has already had the key through its own route.
    if (focused && focused != this && focused != scrollBox && focused != content) {
        event->ignore();
        return;
    }
    if (QPushButton *button = buttonForKey(this, strunova::virtualKey(event)))
        button->click();
    else
        event->ignore();
}

void TForm3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // The first view starts down the page, where the chords begin to fill it.
    layout()->activate();
    QScrollBar *bar = scrollBox->verticalScrollBar();
    // The value is capped at the bar's maximum, for example when a tall screen leaves less room to
    // scroll than FirstScroll.
    bar->setValue(qMin(FirstScroll, bar->maximum()));
}

void TForm3::ComposeSheet(const strunova::PrintListModel &list, strunova::SheetProgress *gauge, bool inPreview)
{
    // Drawn or not, the page shown is the composer's page as it stands.
    const auto repaint = qScopeGuard([this] {
        print->setPicture(&m_composer.page());
        print->setAccessibleDescription(strunova::sheetDescription(m_composer.cellEntries()));
    });
    m_composer.ComposeSheet(list, gauge, inPreview);
}

void TForm3::fillList(const std::vector<strunova::PrintEntry> &entries)
{
    // The last entry is selected; for an empty list the index given is -1.
    m_list->setEntries(entries, static_cast<int>(entries.size()) - 1);
}

void TForm3::showPreview()
{
    // Only a hidden window is resized; a window already shown keeps its size and is just raised.
    if (!isVisible()) {
        // Maximising is the window manager's to do; without one (a bare X
        // server, a kiosk session) the preview still fills the screen.
        if (QScreen *screen = this->screen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    show();
    raise();
    activateWindow();
}

QPrinter &TForm3::printer()
{
    // The printer is created on first use and then kept, so the choices made in the dialog carry
    // over to the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void TForm3::sButton1Click()
{
    // The gauge wraps sGauge1 only for this one composition.
    strunova::ProgressBarGauge gauge(sGauge1);
    ComposeSheet(*m_list, &gauge, true);
}

void TForm3::sButton2Click()
{
    QPrinter &target = printer();
    if (!m_printDialog(target))
        return;
    // The list is not recomposed here; what prints is the composer's drawing as it stands.
    strunova::printSheet(target, m_composer.drawing());
}

void TForm3::sButton3Click()
{
    // Only a full list gets a message; any other result of the insertion is silent.
    if (strunova::InsertGap(*m_list) == strunova::GapInsertion::ListFull)
        strunova::showMessage(strunova::SheetFullMessage);
}

void TForm3::sButton4Click()
{
    // This acts on the model's selected item, as do the move handlers below.
    strunova::DeleteSelectedItem(*m_list);
}

void TForm3::sButton5Click()
{
    strunova::MoveSelectedUp(*m_list);
}

void TForm3::sButton6Click()
{
    strunova::MoveSelectedDown(*m_list);
}
