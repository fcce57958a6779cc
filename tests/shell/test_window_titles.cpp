// Window titles as the X server holds them. Qt may decorate a caption on
// its way to the window system (an application display name is appended to
// every title), so these tests read _NET_WM_NAME back from the server with
// xprop instead of trusting windowTitle(). They run under Xvfb on the xcb
// platform, in the application object the program itself uses.
#include "shell/about_window.h"
#include "shell/application.h"
#include "app/error_report.h"
#include "shell/message_boxes.h"
#include "preview/preview_window.h"
#include "window_fixture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

namespace {

// The window's _NET_WM_NAME as the X server holds it, or a description of
// why it could not be read.
QString serverTitle(QWidget *window)
{
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not run: %1>").arg(xprop.errorString());
    // _NET_WM_NAME = "Strunova.v5.5"
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = output.indexOf(u'"');
    if (open < 0 || !output.endsWith(u'"'))
        return QStringLiteral("<%1>").arg(output);
    return output.mid(open + 1, output.size() - open - 2);
}

class WindowTitles : public strunova::testing::WindowTest {
protected:
    void SetUp() override
    {
        prepare();
        startWindows(strunova::testing::shippedProgramFolder());
    }

    QString shownTitle(QWidget *window)
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return serverTitle(window);
    }
};

TEST_F(WindowTitles, EachWindowShowsExactlyItsCaption)
{
    TForm2 about;
    TForm3 preview(*resources);
    struct Case {
        QWidget *window;
        const char *caption;
    } const cases[] = {
        {form.get(), "Strunova.v5.5"},
        {&about, "О Программе"},
        {&preview, "Предварительный просмотр"},
        {logo.get(), "StrunovaRULIT!!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(shownTitle(c.window).toStdString(), c.caption);
        c.window->hide();
    }
}

TEST_F(WindowTitles, MessageBoxesCarryTheApplicationTitle)
{
    strunova::installMessageBoxes(); // the program's own message boxes this time
    form->show();
    QString title;
    QTimer::singleShot(0, [&title] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        (void)QTest::qWaitForWindowExposed(box);
        title = serverTitle(box);
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->reject();
    });
    strunova::reportError(QStringLiteral("Не удалось открыть файл"));
    EXPECT_EQ(title.toStdString(), "StrunovaRULIT!!!");
}

// Qt's own dialogs inside the Russian program: the file dialog of the song
// import and the buttons Qt names itself.
TEST(QtDialogs, SpeakRussian)
{
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text().remove(u'&').toStdString(), "Открыть");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&').toStdString(), "Отмена");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove(u'&').toStdString(), "Сохранить");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *fileName = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_FALSE(fileName->text().contains(QStringLiteral("File name"))) << fileName->text().toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    StrunovaApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
