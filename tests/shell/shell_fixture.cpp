/*
 * Wraps the window-test base for the shell. start quits any running windows first, then starts
 * them over a fresh shipped program folder with skins and the given config.ini. quit drops the
 * About window before the base's stop, and writtenConfig reads back what stopping left in
 * config.ini.
 */
#include "shell_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace strunova::shelltest {

void ShellTest::SetUp()
{
    prepare();
}

void ShellTest::TearDown()
{
    quit();
    // Skins set the application's style sheet, so it is cleared here to keep one test's skin out
    // of the next.
    qApp->setStyleSheet(QString());
    WindowTest::TearDown();
}

void ShellTest::start(const QByteArray &configIni)
{
    quit();
    strunova::testing::ProgramFolder folder = strunova::testing::shippedProgramFolder();
    folder.skins = true;
    folder.configIni = configIni;
    startWindows(folder);
}

void ShellTest::mainWindowMade()
{
    about = std::make_unique<TForm2>();
    form->setAboutWindow(about.get());
}

void ShellTest::quit()
{
    about.reset();
    stop();
}

QByteArray ShellTest::writtenConfig() const
{
    QFile file(programFile(QStringLiteral("config.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ShellTest::showActive()
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

} // namespace strunova::shelltest
