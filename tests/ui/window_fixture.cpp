/*
 * Builds the main window for tests inside a throwaway program folder. startWindows fills a
 * QTemporaryDir with the base, pictures, skins and config.ini a test asks for, loads the resource
 * libraries, makes the TLLL splash and then the TForm1 window over them, and links the two. SetUp
 * and restart both go through startWindows. Each start first stops the previous window, which
 * saves its settings as the program does at exit. prepare must run before any start: it makes the
 * offscreen QApplication and routes reported errors into errors.
 */
#include "window_fixture.h"
#include "window_actions.h"

#include "app/error_report.h"
#include "app/program_folder.h"
#include "fretboard/string_strip.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

namespace strunova::testing {
namespace {

// Writing replaces any existing file at that path.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(content);
}

// Copies everything below from into to, keeping relative paths. QFile::copy does not overwrite, so
// existing targets stay as they are.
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

std::array<QToolButton *, 8> variantButtons(const QObject &window)
{
    std::array<QToolButton *, 8> buttons{};
    for (size_t k = 1; k <= buttons.size(); ++k)
        buttons[k - 1] = control<QToolButton>(window, QStringLiteral("sSpeedButton%1").arg(k));
    return buttons;
}

// String k maps to the control "Image(k+1)": string 1 is Image2, and string 6 is Image7.
std::array<StringStrip *, 6> stringStrips(const QObject &window)
{
    std::array<StringStrip *, 6> strips{};
    for (size_t string = 1; string <= strips.size(); ++string)
        strips[string - 1] = control<StringStrip>(window, QStringLiteral("Image%1").arg(string + 1));
    return strips;
}

void ensureApplication()
{
    // Only one QApplication may exist, so later calls reuse the first one.
    if (QApplication::instance())
        return;
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "strunova-tests";
    static char *argv[] = {name, nullptr};
    // The platform must be set before the QApplication is built, so that tests run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

QByteArray smallBase()
{
    // A failed read returns a null array, and startWindows then writes no base.zarnik at all.
    QFile file(QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR "/base.zarnik"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString sourceFolder(ProgramSource source)
{
    return source == ProgramSource::ShippedProgram ? QStringLiteral(STRUNOVA_PROGRAM_DIR)
                                                   : QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR);
}

ProgramFolder shippedProgramFolder()
{
    ProgramFolder folder;
    folder.source = ProgramSource::ShippedProgram;
    folder.copyBase = true;
    return folder;
}

void WindowTest::SetUp()
{
    // prepare runs first, so the error sink already exists when the first window reports.
    prepare();
    restart(smallBase());
}

void WindowTest::TearDown()
{
    // stop saves and drops the window before the sink is cleared, so errors raised while saving
    // still land in errors.
    stop();
    setErrorSink(nullptr);
}

void WindowTest::prepare()
{
    ensureApplication();
    setErrorSink([this](const QString &message) { errors << message; });
}

void WindowTest::stop()
{
    // As the program does when its event loop ends.
    if (form)
        runHandler([this] { form->SaveSettings(); });
    // The window goes first, then the splash and the libraries it was built over.
    form.reset();
    logo.reset();
    resources.reset();
    splashResources.reset();
}

void WindowTest::restart(const QByteArray &base, const QByteArray &configIni)
{
    // Every other ProgramFolder field keeps its default.
    ProgramFolder folder;
    folder.base = base;
    folder.configIni = configIni;
    startWindows(folder);
}

void WindowTest::startWindows(const ProgramFolder &folder)
{
    // Stopping first lets the old window save into its own folder before m_dir is replaced and the
    // old temporary folder is deleted.
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    const QDir source(sourceFolder(folder.source));
    if (folder.pictures) {
        ASSERT_TRUE(QFile::copy(source.filePath(QStringLiteral("res.rcc")), programFile(QStringLiteral("res.rcc"))));
    }
    // copyBase wins over base bytes. A null base writes no file, while an empty non-null one
    // writes an empty file.
    if (folder.copyBase) {
        ASSERT_TRUE(QFile::copy(source.filePath(QStringLiteral("base.zarnik")), programFile(QStringLiteral("base.zarnik"))));
    } else if (!folder.base.isNull()) {
        writeFile(programFile(QStringLiteral("base.zarnik")), folder.base);
    }
    if (folder.skins)
        copyTree(source.filePath(QStringLiteral("Skins")), programFile(QStringLiteral("Skins")));
    if (!folder.configIni.isNull())
        writeFile(programFile(QStringLiteral("config.ini")), folder.configIni);

    resources = std::make_unique<ResourceLibrary>();
    ResourceLibrary *splashLibrary = resources.get();
    // In this case the splash reads res.rcc from the source folder, and the main window's library
    // loads nothing.
    if (folder.splashHasOwnPictures) {
        splashResources = std::make_unique<ResourceLibrary>();
        splashResources->load(source.filePath(QStringLiteral("res.rcc")));
        splashLibrary = splashResources.get();
    } else {
        // The temporary folder holds res.rcc only when pictures was set.
        resources->load(programFile(QStringLiteral("res.rcc")));
    }
    base = std::make_unique<TChordBase>();
    logo = std::make_unique<TLLL>(*splashLibrary, m_dir->path());
    if (logo->Timer1)
        logo->Timer1->stop(); // the splash never hands over by itself in a test
    AppEnvironment environment;
    environment.programDir = m_dir->path();
    environment.midiOutput = &midi;
    environment.clock = &clock;
    // The probe lambda answers false for every path it is given.
    if (folder.readOnlyForSettings)
        environment.settings = settingsLocation(strunova::ProgramFolder{m_dir->path(), false},
                                                QFileInfo(userSettingsFile()).path(),
                                                [](const QString &) { return false; });
    form = std::make_unique<TForm1>(*logo, *resources, *base, environment);
    // The hook runs after the window exists and before the splash is linked to it.
    mainWindowMade();
    logo->setMainWindow(form.get());
}

void WindowTest::chooseChord(int root, int kindIndex, int bass)
{
    strunova::testing::chooseChord(*form, root, kindIndex, bass);
}

} // namespace strunova::testing
