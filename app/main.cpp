// Program entry: the command line's work without a window, or the X display check, the language,
// the engine, the main window, and the shutdown in reverse order.
#include "core/AppDataFolder.h"
#include "core/Product.h"
#include "cli/CommandLine.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "core/QtTranslation.h"
#include "core/RawFileName.h"
#include "widgets/Shell.h"
#include "platform/Xcb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTranslator>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// The freedesktop icons of the tool bar come from the desktop's theme; without a desktop (or with
// one that names none) fall back to Adwaita, and to our own pictures after that.
void chooseIconTheme() {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

int fail(const QString& message) {
    std::fprintf(stderr, "morvane: %s\n", qPrintable(QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    Shell::showMessageBox(message, Shell::MessageKind::Error);
    return 1;
}

// The first argument as a name that opens the file: its absolute path, so that the project keeps
// its name whatever the current folder is later, or, for a name that is not UTF-8, a link to the
// file held open by name for the whole run. Taken from argv, as Qt's text of the arguments loses
// such bytes.
QString commandLineProject(int argc, char* argv[], RawFileName& name) {
    if (argc < 2 || argv[1][0] == '\0') return {};
    return name.forReading(nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Past a file-size limit writes then fail with EFBIG, which every writer reports, instead of
    // the signal ending the program without a word and leaving its temporary files behind.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    if (CommandLine::wanted(arguments)) return CommandLine::run(argc, argv);

    auto displayCheck = std::make_unique<Xcb::DisplayCheck>();
    if (!displayCheck->connected()) {
        std::fprintf(stderr, "morvane: нужен X-сервер: %s\n", qPrintable(displayCheck->reason()));
        return 1;
    }
    // The engine embeds X11 windows in ours: only the xcb platform can host them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    displayCheck.reset();
    QApplication::setApplicationName(Product::kName);
    QApplication::setOrganizationName(QStringLiteral("Quelt Software"));
    const AppDataFolder appData;
    QTranslator qtTranslator;
    QTranslator appTranslator;
    QtTranslation::install(QtTranslation::chosenLanguage(), qtTranslator, appTranslator);
    chooseIconTheme();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/morvane.svg")));

    EngineBinding engine;
    if (!engine.load(QApplication::applicationDirPath())) return fail(engine.failureMessage());

    int exitCode = 0;
    {
        RawFileName projectName(argc >= 2 ? QByteArray(argv[1]) : QByteArray());
        MainWindow window(engine, commandLineProject(argc, argv, projectName));
        if (!window.startupError().isEmpty()) {
            exitCode = fail(window.startupError());
        } else if (engine.engineValue(QStringLiteral("core::support_opengl_1_4")) == QLatin1String("0")) {
            exitCode = fail(QCoreApplication::translate("main", "Версия OPENGL не поддерживается программой. \r\nПриложение будет закрыто."));
        } else {
            window.show();
            window.activateWindow();
            exitCode = QApplication::exec();
        }
    }
    engine.unload();
    return exitCode;
}
