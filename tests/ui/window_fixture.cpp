#include "window_fixture.h"

#include "app/error_report.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTimer>

namespace strunova::testing {
namespace {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "strunova-tests";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(content);
}

} // namespace

QByteArray smallBase()
{
    QFile file(QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR "/base.zarnik"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WindowTest::SetUp()
{
    ensureApplication();
    setErrorSink([this](const QString &message) { errors << message; });
    restart(smallBase());
}

void WindowTest::TearDown()
{
    stop();
    setErrorSink(nullptr);
}

void WindowTest::stop()
{
    form.reset();
    logo.reset();
    resources.reset();
}

void WindowTest::restart(const QByteArray &base, const QByteArray &configIni)
{
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR "/res.rcc"), programFile(QStringLiteral("res.rcc"))));
    if (!base.isNull())
        writeFile(programFile(QStringLiteral("base.zarnik")), base);
    if (!configIni.isNull())
        writeFile(programFile(QStringLiteral("config.ini")), configIni);

    resources = std::make_unique<ResourceLibrary>();
    resources->load(programFile(QStringLiteral("res.rcc")));
    logo = std::make_unique<TLLL>(*resources, m_dir->path());
    logo->Timer1->stop(); // the splash never hands over by itself in a test
    AppEnvironment environment;
    environment.programDir = m_dir->path();
    environment.midiOutput = &midi;
    environment.clock = &clock;
    form = std::make_unique<TForm1>(*logo, *resources, environment);
    logo->setMainWindow(form.get());
}

void WindowTest::chooseChord(int root, int kindIndex, int bass)
{
    form->sComboBoxEx1->setCurrentIndex(root);
    Q_EMIT form->sComboBoxEx1->activated(root);
    form->Dopolnenye->setCurrentIndex(kindIndex);
    Q_EMIT form->Dopolnenye->activated(kindIndex);
    form->sComboBox1->setCurrentIndex(bass);
    Q_EMIT form->sComboBox1->activated(bass);
}

} // namespace strunova::testing
