// Start-up of the application: the time from starting the process to the first frame drawn in
// the visible scene, and the peak resident memory of the process, over a few runs. With
// --screenshot FILE it also resizes the last run's main window to 1280 x 800 and saves a picture
// of it. Arguments after "--" go to morvane (a project file, say).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench/startup_bench
//
// The first frame counts as drawn when the scene window shows more than its panel's background:
// most pixels differ from the silver panel and there are several colours.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPollMs = 5;
constexpr int kTimeoutMs = 60000;

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

QByteArray windowName(xcb_window_t window) {
    xcb_connection_t* c = connection();
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr),
        &std::free);
    if (!reply) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool isViewable(xcb_window_t window) {
    xcb_connection_t* c = connection();
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Depth-first search for viewable windows below parent whose name ends with name (the main
// window's title begins with the project's).
void findWindows(xcb_window_t parent, const QByteArray& name, std::vector<xcb_window_t>& found) {
    xcb_connection_t* c = connection();
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr), &std::free);
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (windowName(children[i]).endsWith(name) && isViewable(children[i])) found.push_back(children[i]);
        findWindows(children[i], name, found);
    }
}

bool showsDrawing(const QImage& image) {
    if (image.isNull()) return false;
    qsizetype notBackground = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel != 0xC0C0C0) ++notBackground;
            if (colours.size() < 64) colours.insert(pixel);
        }
    }
    return notBackground > (image.width() / 2) * (image.height() / 2) / 2 && colours.size() >= 8;
}

qint64 peakRssKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct Run {
    double firstFrameSeconds = -1;
    qint64 peakRssKb = -1;
};

Run measureOnce(const QString& program, const QStringList& arguments, const QString& screenshot) {
    Run run;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs)) return run;
    QScreen* screen = QGuiApplication::primaryScreen();
    xcb_connection_t* c = connection();
    const xcb_window_t rootWindow = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    while (clock.elapsed() < kTimeoutMs && process.state() == QProcess::Running) {
        std::vector<xcb_window_t> scenes;
        findWindows(rootWindow, "tessarine scene", scenes);
        bool drawn = false;
        for (xcb_window_t scene : scenes) drawn = drawn || showsDrawing(screen->grabWindow(scene).toImage());
        if (drawn) {
            run.firstFrameSeconds = clock.nsecsElapsed() / 1e9;
            break;
        }
        QThread::msleep(kPollMs);
    }
    // Start-up work after the first frame (settings, lists) counts towards the peak too.
    QThread::msleep(2000);
    run.peakRssKb = peakRssKb(process.processId());

    if (!screenshot.isEmpty()) {
        std::vector<xcb_window_t> mains;
        findWindows(rootWindow, "Morvane", mains);
        if (!mains.empty()) {
            const xcb_window_t window = mains.front();
            const uint32_t geometry[] = {0, 0, 1280, 800};
            xcb_configure_window(c, window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 geometry);
            xcb_flush(c);
            QThread::msleep(2000);  // the scene refits and draws a few frames
            screen->grabWindow(window).save(screenshot);
            std::printf("screenshot: %s\n", qPrintable(screenshot));
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
    return run;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("runs"), QStringLiteral("number of starts"), QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("morvane"), QStringLiteral("the executable"), QStringLiteral("path"),
                      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../run/morvane"))});
    parser.addOption({QStringLiteral("screenshot"), QStringLiteral("save the main window at 1280 x 800"),
                      QStringLiteral("file")});
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("arguments for morvane"));
    parser.process(app);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    std::vector<double> times;
    qint64 worstRss = 0;
    for (int i = 0; i < runs; ++i) {
        const bool last = i == runs - 1;
        const Run run = measureOnce(parser.value(QStringLiteral("morvane")), parser.positionalArguments(),
                                    last ? parser.value(QStringLiteral("screenshot")) : QString());
        if (run.firstFrameSeconds < 0) {
            std::fprintf(stderr, "run %d: no frame within %d s\n", i + 1, kTimeoutMs / 1000);
            return 1;
        }
        std::printf("run %d: first frame %.3f s, peak RSS %.1f MB\n", i + 1, run.firstFrameSeconds,
                    run.peakRssKb / 1024.0);
        times.push_back(run.firstFrameSeconds);
        worstRss = std::max(worstRss, run.peakRssKb);
    }
    std::sort(times.begin(), times.end());
    std::printf("first frame: median %.3f s, best %.3f s, worst %.3f s (goal < 0.8 s)\n", times[times.size() / 2],
                times.front(), times.back());
    std::printf("peak RSS: worst %.1f MB (goal < 250 MB)\n", worstRss / 1024.0);
    return 0;
}
