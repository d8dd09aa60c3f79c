/*
 * Runs the program without its window. It parses the arguments into a Request, then dispatches the
 * project to one output writer: image, COLLADA, glTF, cut-list CSV, sheet layout, DXF, drawings
 * PDF, quote or doors sheet. run keeps the order of steps: a temporary QCoreApplication with
 * translators for checking, parse, findFileBytes to take the file names' raw bytes from argv, and
 * RawFileName to turn them into usable paths. It then starts a QApplication on xcb (with a private
 * X server when no display answers), and runWithEngine loads the engine and the project. Errors go
 * to stderr through fail, which returns 1; help and version print to stdout and return 0.
 */
#include "cli/CommandLine.h"

#include "core/QtTranslation.h"
#include "core/Product.h"

#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "widgets/EngineStartup.h"
#include "core/FileStamp.h"
#include "core/RawFileName.h"
#include "platform/PrivateXServer.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListCsv.h"
#include "drawings/DrawingsPdf.h"
#include "drawings/DrillingDxf.h"
#include "doorsheet/DoorSheet.h"
#include "doorsheet/DoorSheetCsv.h"
#include "doorsheet/DoorSheetPrint.h"
#include "drawings/PanelDrilling.h"
#include "core/AppSettings.h"
#include "estimate/CustomerInfo.h"
#include "estimate/Estimate.h"
#include "estimate/EstimateCsv.h"
#include "estimate/EstimatePrint.h"
#include "estimate/LayoutSheetCount.h"
#include "estimate/PriceList.h"
#include "estimate/QuotePicture.h"
#include "core/QuoteSettings.h"
#include "sheetlayout/SheetLayoutCsv.h"
#include "sheetlayout/SheetLayoutPlan.h"
#include "sheetlayout/SheetLayoutPrint.h"
#include "sheetlayout/SheetStockFile.h"
#include "platform/Xcb.h"
#include "picture/PictureFile.h"
#include "print/PrintCommand.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>
#include <QCoreApplication>
#include <QTranslator>

#include <QDate>

#include <cstdio>
#include <optional>
#include <memory>
#include <utility>

namespace {

// These option names are also the keys of the command table in parse, which refers to them by
// address.
const QString kRender = QStringLiteral("render");
const QString kExportCollada = QStringLiteral("export-collada");
const QString kCutList = QStringLiteral("cut-list");
const QString kExportGltf = QStringLiteral("export-gltf");
const QString kDxf = QStringLiteral("dxf");
const QString kDrawings = QStringLiteral("drawings");
const QString kQuote = QStringLiteral("quote");
const QString kPrices = QStringLiteral("prices");
const QString kSheetLayout = QStringLiteral("sheet-layout");
const QString kDoorsSheet = QStringLiteral("doors-sheet");
const QString kSize = QStringLiteral("size");
const QString kViewMode = QStringLiteral("view-mode");
const QString kDoors = QStringLiteral("doors");
const QString kDimensions = QStringLiteral("dimensions");
// The largest width or height --size accepts.
constexpr int kMaxPictureSide = 8192;
// The scene's own window: the camera fits the wardrobe to its proportions, which are the picture's.
constexpr int kSceneWindowSide = 1024;

// Returns 1 so that callers can write "return fail(...)" and pass the exit code straight on.
int fail(const QString& message) {
    std::fprintf(stderr, "morvane: %s\n", qPrintable(message));
    return 1;
}

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "Morvane: шкафы-купе. Без аргументов открывает окно программы."));
    parser.addOption({kRender, QCoreApplication::translate("CommandLine", "Сохранить изображение проекта (PNG, JPG или BMP по расширению).")});
    parser.addOption({kExportCollada, QCoreApplication::translate("CommandLine", "Экспортировать проект в COLLADA (.dae).")});
    parser.addOption({kCutList, QCoreApplication::translate("CommandLine", "Сохранить список деталей в CSV (все столбцы, запятая, десятичная точка, мм).")});
    parser.addOption({kExportGltf, QCoreApplication::translate("CommandLine", "Экспортировать проект в glTF (.glb).")});
    parser.addOption({kDxf, QCoreApplication::translate("CommandLine", "Сохранить детали с присадкой в DXF, по файлу на деталь, и manifest.csv в папку.")});
    parser.addOption({kDrawings, QCoreApplication::translate("CommandLine", "Сохранить чертежи в PDF (A4, альбомная).")});
    parser.addOption({kQuote, QCoreApplication::translate("CommandLine", "Сохранить смету для заказчика: PDF (A4) или CSV строк по расширению.")});
    // Options given a third value name take a value; the others are plain flags.
    parser.addOption({kPrices, QCoreApplication::translate("CommandLine", "Прайс-лист для --quote (по умолчанию свой или прилагаемый пример)."),
                      QCoreApplication::translate("CommandLine", "файл")});
    parser.addOption({kSheetLayout, QCoreApplication::translate("CommandLine", "Сохранить раскрой листов: PDF (лист на страницу, A4) или CSV размещений.")});
    parser.addOption({kDoorsSheet, QCoreApplication::translate("CommandLine", "Сохранить лист заказа дверей-купе: PDF (A4) или CSV по расширению.")});
    parser.addOption({kSize, QCoreApplication::translate("CommandLine", "Размер изображения, по умолчанию 1920x1080."), QCoreApplication::translate("CommandLine", "ШxВ")});
    parser.addOption({kViewMode,
                      QCoreApplication::translate("CommandLine", "Вид: 0 каркас, 1 эскиз, 2 прозрачный эскиз, 3 материалы (по умолчанию)."),
                      QStringLiteral("0-3")});
    parser.addOption({kDoors, QCoreApplication::translate("CommandLine", "Показать двери.")});
    parser.addOption({kDimensions, QCoreApplication::translate("CommandLine", "Показать размеры в мм, см или дюймах."), QStringLiteral("mm|cm|in")});
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "проект"), QCoreApplication::translate("CommandLine", "Файл проекта (.wprj)."));
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "результат"), QCoreApplication::translate("CommandLine", "Файл изображения, .dae, .glb, .csv, .pdf или папка DXF."));
}

}  // namespace

// Any argument after argv[0] that starts with '-' selects command-line mode. "morvane
// project.wprj" alone returns false.
bool CommandLine::wanted(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QLatin1Char('-'))) return true;
    }
    return false;
}

CommandLine::Request CommandLine::parse(const QStringList& arguments) {
    Request request;
    QCommandLineParser parser;
    addOptions(parser);
    // Help and version are checked before any command, and they are declared with translated
    // descriptions.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QCoreApplication::translate("CommandLine", "Показать эту справку."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QCoreApplication::translate("CommandLine", "Показать версию."));
    parser.addOption(help);
    parser.addOption(version);
    // Without an application object the parser does not know the program's name.
    request.helpText = parser.helpText()
                           .replace(QStringLiteral("<executable_name>"), QStringLiteral("morvane"))
                           .replace(QStringLiteral("[options]"), QCoreApplication::translate("CommandLine", "[параметры]"))
                           .replace(QStringLiteral("Usage:"), QCoreApplication::translate("CommandLine", "Использование:"))
                           .replace(QStringLiteral("Options:"), QCoreApplication::translate("CommandLine", "Параметры:"))
                           .replace(QStringLiteral("Arguments:"), QCoreApplication::translate("CommandLine", "Аргументы:"));
    // Unknown options or a missing option value end here with the parser's message, and no command
    // is chosen.
    if (!parser.parse(arguments)) {
        request.error = parser.errorText();
        return request;
    }
    // Help takes precedence: "--help --render" prints help, and so does "--help --version".
    if (parser.isSet(help)) {
        request.command = Command::Help;
        return request;
    }
    if (parser.isSet(version)) {
        request.command = Command::Version;
        return request;
    }
    // Exactly one command, whose option names it.
    const std::pair<const QString*, Command> commands[] = {
        {&kRender, Command::Render},     {&kExportCollada, Command::ExportCollada}, {&kExportGltf, Command::ExportGltf},
        {&kCutList, Command::CutList},   {&kSheetLayout, Command::SheetLayout},     {&kDxf, Command::Dxf},
        {&kDrawings, Command::Drawings}, {&kQuote, Command::Quote},         {&kDoorsSheet, Command::DoorsSheet},
    };
    // Every set command option is counted, so "--render --dxf" gives 2 and is refused, just as no
    // command at all is.
    int chosen = 0;
    for (const auto& [option, command] : commands) {
        if (!parser.isSet(*option)) continue;
        request.command = command;
        ++chosen;
    }
    if (chosen != 1) {
        // The command is cleared together with the error.
        request.command = Command::None;
        request.error = QCoreApplication::translate("CommandLine", "укажите одну команду: --render, --export-collada, "
                                                    "--export-gltf, --cut-list, --sheet-layout, --dxf, --drawings, --quote или --doors-sheet (см. --help)");
        return request;
    }
    const bool render = request.command == Command::Render;
    const bool quote = request.command == Command::Quote;
    const bool sheetLayout = request.command == Command::SheetLayout;
    const QStringList files = parser.positionalArguments();
    // Exactly two positional arguments are needed: the project first, then the output.
    if (files.size() != 2) {
        request.error = QCoreApplication::translate("CommandLine", "нужны два файла: проект и результат");
        return request;
    }
    // The absolute paths are kept for messages. The files themselves are opened through the byte
    // forms set below.
    request.project = QFileInfo(files.at(0)).absoluteFilePath();
    request.output = QFileInfo(files.at(1)).absoluteFilePath();
    // The output's lowercase suffix chooses the format, and the pdf/csv checks below depend on it.
    const QString suffix = QFileInfo(files.at(1)).suffix().toLower();
    if (sheetLayout && suffix != QLatin1String("pdf") && suffix != QLatin1String("csv")) {
        request.command = Command::None;
        request.error = QCoreApplication::translate("CommandLine", "раскрой сохраняется в .pdf или .csv");
        return request;
    }
    if (request.command == Command::DoorsSheet && suffix != QLatin1String("pdf") && suffix != QLatin1String("csv")) {
        request.command = Command::None;
        request.error = QCoreApplication::translate("CommandLine", "лист дверей-купе сохраняется в .pdf или .csv");
        return request;
    }
    // These bytes are rebuilt from the decoded text; findFileBytes later swaps in the exact bytes
    // from argv.
    request.projectBytes = QFile::encodeName(files.at(0));
    request.outputBytes = QFile::encodeName(files.at(1));

    if (parser.isSet(kSize)) {
        // Each side is 1 to 5 digits, separated by either letter of the class. "1920x1080" gives
        // 1920 and 1080.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("^(\\d{1,5})[xх](\\d{1,5})$")).match(parser.value(kSize));
        const int width = size.hasMatch() ? size.captured(1).toInt() : 0;
        const int height = size.hasMatch() ? size.captured(2).toInt() : 0;
        // A non-match leaves both sides 0, so it fails here too. "0x10" and "9000x100" are refused
        // because they are out of range.
        if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
            request.error = QCoreApplication::translate("CommandLine", "размер «%1»: нужно ШxВ, от 1 до %2 точек").arg(parser.value(kSize)).arg(kMaxPictureSide);
            return request;
        }
        request.size = QSize(width, height);
    }
    if (parser.isSet(kViewMode)) {
        bool number = false;
        // "3" passes; "3.5", "x" and "4" are refused.
        const int mode = parser.value(kViewMode).toInt(&number);
        if (!number || mode < 0 || mode > 3) {
            request.error = QCoreApplication::translate("CommandLine", "вид «%1»: нужно число от 0 до 3").arg(parser.value(kViewMode));
            return request;
        }
        request.viewMode = mode;
    }
    request.doors = parser.isSet(kDoors);
    if (parser.isSet(kDimensions)) {
        // The index is 0 for mm, 1 for cm and 2 for in, matched case-sensitively, so "MM" is
        // refused.
        const int unit = QStringList{QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("in")}.indexOf(parser.value(kDimensions));
        if (unit < 0) {
            request.error = QCoreApplication::translate("CommandLine", "размеры «%1»: нужно mm, cm или in").arg(parser.value(kDimensions));
            return request;
        }
        request.dimensionUnit = unit;
    }
    // --prices is refused with any other command. Otherwise its path is made absolute, like the
    // project and output.
    if (parser.isSet(kPrices)) {
        if (!quote) {
            request.error = QCoreApplication::translate("CommandLine", "--prices относится только к --quote");
            return request;
        }
        request.prices = QFileInfo(parser.value(kPrices)).absoluteFilePath();
    }
    if (quote && suffix != QLatin1String("pdf") && suffix != QLatin1String("csv")) {
        request.error = QCoreApplication::translate("CommandLine", "смета пишется в файл .pdf или .csv, а не «%1»").arg(QFileInfo(request.output).fileName());
        return request;
    }
    // If render-only options come with another command, the error is set but the command stays;
    // run stops on the error anyway.
    if (!render && (parser.isSet(kSize) || parser.isSet(kViewMode) || request.doors || request.dimensionUnit >= 0)) {
        request.error = QCoreApplication::translate("CommandLine", "--size, --view-mode, --doors и --dimensions относятся только к --render");
    }
    return request;
}

// The text of the arguments loses bytes that are not UTF-8 (they become U+FFFD); the file names
// are taken from argv itself: the arguments whose text the parser gave as files, in order.
void CommandLine::findFileBytes(Request& request, int argc, char* argv[]) {
    // From the end, as the output is the last file argument and the project the one before it.
    QByteArray* const files[] = {&request.outputBytes, &request.projectBytes};
    int found = 0;
    // Scans argv from the end, at most two matches, comparing decoded texts. For "morvane --render
    // p.wprj out.png", i = 3 matches out.png and i = 2 matches p.wprj.
    for (int i = argc - 1; i >= 1 && found < 2; --i) {
        if (QFile::decodeName(argv[i]) == QFile::decodeName(*files[found])) *files[found++] = argv[i];
    }
}

int CommandLine::run(int argc, char* argv[]) {
    QStringList arguments;
    // argv[0] is kept as well, because the parser treats the first entry as the program and not as
    // an argument.
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    // The help and the messages in the interface's language: the translators need an application
    // object, and the one that runs the engine comes only after the arguments have been checked.
    // It is named "morvane" whatever the path it was started by, as its help says.
    int checkingArgc = 1;
    char checkingName[] = "morvane";
    char* checkingArgv[] = {checkingName, nullptr};
    // Held in an optional so it can be destroyed (see reset below) before the QApplication is
    // built; Qt allows only one application object at a time.
    std::optional<QCoreApplication> checking(std::in_place, checkingArgc, checkingArgv);
    QTranslator qtTranslator;
    QTranslator appTranslator;
    // Installed here so that parse's messages and the help come out translated. They are installed
    // again for the real application further down.
    QtTranslation::install(QtTranslation::chosenLanguage(), qtTranslator, appTranslator);
    Request request = parse(arguments);
    if (!request.error.isEmpty()) return fail(request.error);
    if (request.command == Command::Help) {
        std::fputs(qPrintable(request.helpText), stdout);
        return 0;
    }
    if (request.command == Command::Version) {
        std::printf("morvane %s\n", qPrintable(Product::kVersion));
        return 0;
    }
    // Must follow parse, which set the bytes this matches against.
    findFileBytes(request, argc, argv);
    RawFileName projectName(request.projectBytes);
    RawFileName outputName(request.outputBytes);
    QString reason;
    // forReading gives an empty path when the name cannot be used; the reason, if any, is added to
    // the message.
    const QString project = projectName.forReading(&reason);
    if (project.isEmpty() || !QFileInfo(project).isFile())
        return fail(QCoreApplication::translate("CommandLine", "нет файла проекта %1%2").arg(request.project, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    // The DXF files go into a folder, which the name's stand-in cannot be.
    const bool folder = request.command == Command::Dxf;
    const QString output = folder ? request.output : outputName.forWriting(&reason);
    if (output.isEmpty()) return fail(QCoreApplication::translate("CommandLine", "не удалось записать %1: %2").arg(request.output, reason));

    // The engine draws with OpenGL on an X server: without one, a private server serves this run.
    PrivateXServer privateServer;
    // The checking application is destroyed before the QApplication below is created.
    checking.reset();
    // A private X server is started only when no display answers, and it is stopped if the process
    // gets a terminating signal.
    if (!Xcb::DisplayCheck().connected()) {
        if (!privateServer.start()) return fail(privateServer.error());
        PrivateXServer::stopOnTerminatingSignals();
    }
    // Forces the xcb platform, because render hands the engine a native window id.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QtTranslation::install(QtTranslation::chosenLanguage(), qtTranslator, appTranslator);
    const int exitCode = runWithEngine(request, project, output);
    // The output is finished only after a successful run and never for the DXF folder; a failed
    // run returns its own code and skips this step.
    if (exitCode == 0 && !folder && !outputName.finishWriting(&reason))
        return fail(QCoreApplication::translate("CommandLine", "не удалось записать %1: %2").arg(request.output, reason));
    return exitCode;
}

// project and output name the files to read and write; request's names are the user's, for
// messages.
int CommandLine::runWithEngine(const Request& request, const QString& project, const QString& output) {
    EngineBinding engine;
    // simplified() folds the engine's failure message into one line for stderr.
    if (!engine.load(QApplication::applicationDirPath())) return fail(engine.failureMessage().simplified());
    const tess_project handle = engine->workspace_create_project();
    int exitCode = 0;
    // A handle of 0 means the engine made no project; nothing else is attempted.
    if (handle == 0) {
        exitCode = fail(QCoreApplication::translate("CommandLine", "движок не создал проект"));
    } else if (!loadProject(engine, handle, project)) {
        exitCode = fail(QCoreApplication::translate("CommandLine", "не удалось открыть проект %1").arg(request.project));
    } else if (request.command == Command::ExportCollada || request.command == Command::ExportGltf) {
        // The exporters return nothing to check, so success means the output file's stamp changed.
        // An existing file left untouched counts as a failure.
        const FileStamp before = FileStamp::of(output);
        const auto exporter =
            request.command == Command::ExportGltf ? engine->project_gltf_export : engine->project_collada_export;
        exporter(handle, EngineBinding::utf16(output));
        if (!before.isRewrittenIn(FileStamp::of(output)))
            exitCode = fail(QCoreApplication::translate("CommandLine", "не удалось экспортировать проект в %1").arg(request.output));
    } else if (request.command == Command::CutList) {
        QString reason;
        if (!CutListCsv::save(CutList::fromEngine(engine, handle), output, CutListCsv::Options{}, &reason))
            exitCode = fail(QCoreApplication::translate("CommandLine", "не удалось записать список деталей %1: %2").arg(request.output, reason));
    } else if (request.command == Command::Dxf || request.command == Command::Drawings) {
        exitCode = writeDrawings(engine, handle, request, output);
    } else if (request.command == Command::Quote) {
        QString reason;
        if (!quote(engine, handle, request, output, &reason))
            exitCode = fail(QCoreApplication::translate("CommandLine", "не удалось записать смету %1: %2").arg(request.output, reason));
    } else if (request.command == Command::DoorsSheet) {
        exitCode = writeDoorsSheet(engine, handle, request, output);
    } else if (request.command == Command::SheetLayout) {
        exitCode = writeSheetLayout(CutList::fromEngine(engine, handle), request, output);
    } else if (!render(engine, handle, request, output)) {
        exitCode = fail(QCoreApplication::translate("CommandLine", "не удалось сохранить изображение %1").arg(request.output));
    }
    // Reached after every branch, including failures, once the engine has loaded.
    engine.unload();
    return exitCode;
}

int CommandLine::writeDrawings(const EngineBinding& engine, tess_project project, const Request& request,
                               const QString& output) {
    // The parts are read once. The drilling is derived from them and used by both DXF and PDF, and
    // its warnings are printed without failing the run.
    const QVector<CutListPart> parts = CutList::readParts(engine, project);
    const PanelDrilling drilling = PanelDrilling::fromParts(parts);
    for (const QString& warning : drilling.warnings()) std::fprintf(stderr, "morvane: предупреждение: %s\n", qPrintable(warning));
    QString reason;
    if (request.command == Command::Dxf) {
        if (!DrillingDxf::write(output, drilling.panels(), DrillingDxf::Files::PerPanel, &reason))
            return fail(QCoreApplication::translate("CommandLine", "не удалось записать DXF в %1: %2").arg(request.output, reason));
        return 0;
    }
    DrawingsPdf::Options options;
    // Drawings are titled with the project file's base name taken from the user's path.
    options.project = QFileInfo(request.project).completeBaseName();
    options.company = AppSettings().company();
    if (!DrawingsPdf::write(output, parts, drilling, options, &reason))
        return fail(QCoreApplication::translate("CommandLine", "не удалось записать чертежи %1: %2").arg(request.output, reason));
    return 0;
}

// The doors as they are in the project, with their panels and the wardrobe's door system.
int CommandLine::writeDoorsSheet(const EngineBinding& engine, tess_project project, const Request& request,
                                 const QString& output) {
    const DoorSheet sheet = DoorSheet::compute(DoorSheet::wardrobeOfEngine(engine, project));
    // A project without sliding doors is an error, and no file is written.
    if (sheet.doors().isEmpty()) return fail(QCoreApplication::translate("CommandLine", "в проекте нет дверей-купе"));
    for (const QString& warning : sheet.warnings()) std::fprintf(stderr, "morvane: %s\n", qPrintable(warning));
    QString reason;
    // parse has already limited the suffix to pdf or csv, so anything that is not .pdf here is
    // CSV.
    const bool pdf = request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const QString title = QCoreApplication::translate("CommandLine", "Двери-купе: %1").arg(QFileInfo(request.project).completeBaseName());
    const bool written = pdf ? DoorSheetPrint::writePdf(output, sheet, title, &reason) : DoorSheetCsv::save(sheet, output, &reason);
    if (!written)
        return fail(QCoreApplication::translate("CommandLine", "не удалось записать лист дверей-купе %1: %2").arg(request.output, reason));
    return 0;
}

// The layout from the user's stock file; PDF or CSV by the output's suffix.
int CommandLine::writeSheetLayout(const CutList& list, const Request& request, const QString& output) {
    SheetStockList stock;
    QString reason;
    // A stock file that cannot be loaded ends the run with its reason.
    if (!SheetStockFile::load(SheetStockFile::defaultPath(), stock, &reason)) return fail(reason);
    const QVector<MaterialSheets> groups = SheetLayoutPlan::layOut(list, stock, SheetLayoutOptions{});
    // No groups means the cut list had no panels to lay out, and that is reported instead of
    // writing an empty file.
    if (groups.isEmpty()) return fail(QCoreApplication::translate("CommandLine", "в проекте нет панелей для раскроя"));
    const bool pdf = request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const bool written = pdf ? SheetLayoutPrint::writePdf(output, groups, QFileInfo(request.project).completeBaseName(), &reason)
                             : SheetLayoutCsv::save(groups, output, &reason);
    if (!written) return fail(QCoreApplication::translate("CommandLine", "не удалось записать раскрой %1: %2").arg(request.output, reason));
    return 0;
}

// A load the engine refuses leaves the project as it was; the snapshot before it makes that
// visible as a history that can still be undone.
bool CommandLine::loadProject(const EngineBinding& engine, tess_project project, const QString& file) {
    // Any non-zero result from the engine counts as loaded.
    return engine->project_try_load_wardrobe(project, EngineBinding::utf16(file)) != 0;
}

bool CommandLine::render(const EngineBinding& engine, tess_project project, const Request& request, const QString& output) {
    // The scene lives in a window that is never shown; the picture is drawn off screen.
    QWidget panel;
    panel.setAttribute(Qt::WA_NativeWindow);
    // Fits the requested size into a 1024 square, keeping its proportions and scaling up if
    // needed: 1920x1080 gives 1024x576, 500x2000 gives 256x1024, 100x50 gives 1024x512.
    const QSize window = request.size.scaled(kSceneWindowSide, kSceneWindowSide, Qt::KeepAspectRatio);
    // Kept at least 1 x 1 so that the native window always has an area.
    panel.resize(window.expandedTo(QSize(1, 1)));
    const unsigned long parent = panel.winId();
    Xcb::sync();
    const tess_scene scene = engine->workspace_create_scene(parent);
    if (scene == 0 || !EngineStartup::waitUntilInitialized(engine, scene)) return false;
    engine->scene_set_project(scene, project);
    engine->scene_set_viewmode(scene, request.viewMode);
    engine->scene_show_doors(scene, request.doors ? 1 : 0);
    if (request.dimensionUnit >= 0) engine->scene_set_measure_unit(scene, request.dimensionUnit);
    // Dimensions are shown only when --dimensions gave a unit; otherwise the unit stays negative
    // and they are hidden.
    engine->scene_set_dim_visible(scene, request.dimensionUnit >= 0 ? 1 : 0);
    // The camera is reset after the project and view settings are in place.
    engine->scene_camera_reset(scene);
    // The picture is taken at the full requested size, not the window's scaled size.
    const bool saved = PictureFile::shoot(engine, scene, request.size, output, nullptr);
    // The scene is destroyed before the result is returned, whether or not the picture was saved.
    engine->scene_destroy(scene);
    return saved;
}

// The estimate with the named price list, else the user's, else the shipped example; a PDF quote
// for the customer with the picture, the customer stored beside the project and the workshop's
// name from the settings, or the lines as CSV.
bool CommandLine::quote(const EngineBinding& engine, tess_project project, const Request& request,
                        const QString& output, QString* error) {
    // The price list is taken from --prices if given; otherwise listFile chooses from the user
    // folder and the application folder.
    const QString pricesFile = !request.prices.isEmpty()
                                   ? request.prices
                                   : PriceList::listFile(PrintCommand::userFolder(), QApplication::applicationDirPath());
    const std::optional<PriceList> prices = PriceList::read(pricesFile, error);
    // On a read failure the reason is already in error.
    if (!prices) return false;
    const CutList list = CutList::fromEngine(engine, project);
    const Estimate estimate =
        Estimate::compute(list, *prices, LayoutSheetCount::of(list, SheetStockFile::defaultPath()));
    // Missing prices produce only a warning on stderr; the estimate is still written.
    if (!estimate.missing().isEmpty()) std::fprintf(stderr, "morvane: %s\n", qPrintable(estimate.warning()));
    // A CSV quote holds only the estimate lines, so the picture, customer and company are never
    // gathered for it.
    if (QFileInfo(request.output).suffix().toLower() == QLatin1String("csv")) return EstimateCsv::save(estimate, output, error);
    EstimatePrint::Details details;
    const QuoteSettings company = QuoteSettings::read(AppSettings());
    details.company = company.company;
    details.contacts = company.contacts;
    details.date = QDate::currentDate();
    details.customer = CustomerInfo::read(request.project);
    details.picture = QuotePicture::take(engine, project, nullptr);
    // A PDF quote needs the wardrobe picture; without one the run fails with a reason and nothing
    // is written.
    if (details.picture.isNull()) {
        *error = QCoreApplication::translate("CommandLine", "нет изображения шкафа");
        return false;
    }
    details.dimensions = QuotePicture::dimensions(engine, project);
    details.projectName = request.project;
    return EstimatePrint::writePdf(output, estimate, details, EstimatePrint::Copy::Customer, error);
}
