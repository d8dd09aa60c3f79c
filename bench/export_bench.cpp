// Picture export: the time and peak memory of the largest picture the export dialog offers,
// 8192 x 8192, shot by the engine and written as PNG by the dialog's own code. Three runs; the
// default wardrobe with three doors, materials view.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench/export_bench
#include "core/EngineBinding.h"
#include "picture/PictureFile.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// At 8192 x 8192 with four bytes per pixel, one RGBA picture alone is 256 MiB, set against the 600
// MB goal printed below.
constexpr QSize kPicture(8192, 8192);
constexpr int kRuns = 3;

// On Linux ru_maxrss is in kilobytes, so this gives megabytes. It is the process's peak so far and
// never falls, so a later run's figure includes earlier runs.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The scene's state is polled every 5 ms, for at most 10 s.
bool waitUntilInitialized(const EngineBinding& engine, tess_scene scene) {
    QDeadlineTimer deadline(10000);
    while (!engine->scene_is_initialized(scene)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // An application attribute, set before QApplication is constructed; it keeps the panel's
    // native window from making its sibling widgets native too.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    EngineBinding engine;
    const QString runDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../run"));
    if (!engine.load(runDir)) {
        std::fprintf(stderr, "export_bench: %s\n", qPrintable(engine.failureMessage()));
        return 1;
    }
    QWidget panel;
    panel.setAttribute(Qt::WA_NativeWindow);
    panel.resize(640, 480);
    // The panel is shown so that winId gives the scene an X window to live in.
    panel.show();
    const tess_project project = engine->workspace_create_project();
    const tess_scene scene = engine->workspace_create_scene(panel.winId());
    // A scene handle of 0 counts as failure.
    if (scene == 0 || !waitUntilInitialized(engine, scene)) {
        std::fprintf(stderr, "export_bench: the scene did not start\n");
        return 1;
    }
    engine->scene_set_project(scene, project);
    engine->wardrobe_create_doors(project, 1, 2);
    engine->scene_set_viewmode(scene, TESS_VIEW_MATERIALS);
    engine->scene_camera_reset(scene);

    // The same file is overwritten on each run, and the temporary folder is removed when it goes
    // out of scope.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    std::vector<double> totals;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!PictureFile::shoot(engine, scene, kPicture, file, &panel)) {
            std::fprintf(stderr, "export_bench: the picture was not written\n");
            return 1;
        }
        // elapsed is in milliseconds; this converts it to seconds.
        totals.push_back(timer.elapsed() / 1000.0);
        std::printf("run %d: %.2f s (%.1f MB), peak RSS %.0f MB\n", run + 1, totals.back(),
                    QFileInfo(file).size() / 1e6, peakRssMb());
    }
    std::sort(totals.begin(), totals.end());
    // With three sorted runs, index kRuns/2 = 1 is the median.
    std::printf("8192 x 8192 PNG export: median %.2f s (goal < 6 s), peak RSS %.0f MB (goal < 600 MB)\n",
                totals[kRuns / 2], peakRssMb());
    engine->scene_destroy(scene);
    return 0;
}
