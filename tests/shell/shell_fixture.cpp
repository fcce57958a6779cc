#include "shell_fixture.h"

#include "app/error_report.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace strunova::shelltest {
namespace {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "strunova-shell-tests";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

} // namespace

void ShellTest::SetUp()
{
    ensureApplication();
    setErrorSink([this](const QString &message) { errors << message; });
}

void ShellTest::TearDown()
{
    quit();
    qApp->setStyleSheet(QString());
    setErrorSink(nullptr);
}

void ShellTest::start(const QByteArray &configIni)
{
    quit();
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    const QString built = QStringLiteral(STRUNOVA_PROGRAM_DIR);
    for (const char *name : {"res.rcc", "base.zarnik"})
        ASSERT_TRUE(QFile::copy(QDir(built).filePath(QLatin1String(name)), programFile(QLatin1String(name)))) << name;
    copyTree(QDir(built).filePath(QStringLiteral("Skins")), programFile(QStringLiteral("Skins")));
    if (!configIni.isNull()) {
        QFile file(programFile(QStringLiteral("config.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(configIni);
    }

    resources = std::make_unique<ResourceLibrary>();
    resources->load(programFile(QStringLiteral("res.rcc")));
    logo = std::make_unique<TLLL>(*resources, programDir());
    logo->Timer1->stop(); // the splash never hands over by itself in a test
    AppEnvironment environment;
    environment.programDir = programDir();
    environment.midiOutput = &midi;
    environment.clock = &clock;
    form = std::make_unique<TForm1>(*logo, *resources, environment);
    about = std::make_unique<TForm2>();
    form->setAboutWindow(about.get());
    logo->setMainWindow(form.get());
}

void ShellTest::quit()
{
    about.reset();
    form.reset();
    logo.reset();
    resources.reset();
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
