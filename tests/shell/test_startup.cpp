// The splash window's hand-over to the main window, whatever the user does
// with the messages that set-up shows before it.
#include "shell/logo.h"
#include "app/resource_library.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strunova::testing::ensureApplication();
        resources.load(QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR "/res.rcc"));
        logo = std::make_unique<TLLL>(resources, QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR));
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(640, 480);
    }

    // How long the gauge takes from empty to full when its timer keeps time.
    int gaugeFullTimeMs() const { return TLLL::GaugeMax / TLLL::GaugeStep * logo->Timer1->interval(); }

    // Shows a start-up message and dismisses it after this long, as a user
    // who reads it does.
    static void showMessageDismissedAfter(int milliseconds)
    {
        QTimer::singleShot(milliseconds, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->reject();
        });
        QMessageBox::warning(nullptr, QStringLiteral("StrunovaRULIT!!!"),
                             QStringLiteral("В файле base.zarnik строк с ошибками: 2."));
    }

    // The splash as the program runs it: the main window made, handed over,
    // the splash shown.
    void handOverAndShow()
    {
        logo->setMainWindow(mainWindow.get());
        logo->show();
    }

    strunova::ResourceLibrary resources;
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<QWidget> mainWindow;
};

TEST_F(SplashTest, MessageDismissedAfterTheGaugesFullTimeStillLeadsToTheMainWindow)
{
    showMessageDismissedAfter(gaugeFullTimeMs() * 4);
    EXPECT_EQ(logo->Gauge1->value(), 0) << "the gauge waits for the splash and its main window";
    handOverAndShow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return mainWindow->isVisible(); }, 10000));
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->Gauge1->value(), TLLL::GaugeMax);
}

TEST_F(SplashTest, GaugeStartsOnlyOnceBothTheSplashIsShownAndItsMainWindowKnown)
{
    logo->show();
    QTest::qWait(gaugeFullTimeMs() * 2);
    EXPECT_EQ(logo->Gauge1->value(), 0);
    EXPECT_TRUE(logo->isVisible());
    logo->setMainWindow(mainWindow.get());
    EXPECT_TRUE(QTest::qWaitFor([this] { return mainWindow->isVisible(); }, 10000));
}

TEST_F(SplashTest, MainWindowFrameLandsCentredOnTheScreen)
{
    handOverAndShow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindow->isVisible(); }, 10000));
    const QRect frame = mainWindow->frameGeometry();
    ASSERT_NE(frame.size(), mainWindow->size()) << "the platform gives windows a frame";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << frame.x() << " " << frame.width();
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << frame.y() << " " << frame.height();
}

} // namespace
