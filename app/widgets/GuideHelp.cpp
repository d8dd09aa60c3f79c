// The user guide from the menu and from F1.
#include "widgets/GuideHelp.h"

#include "core/UserGuide.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <cstdio>

namespace GuideHelp {

bool open(const QUrl& chapter) {
    // Only local files are checked; a missing page is reported on standard error and not opened,
    // while other URLs go straight to the desktop.
    if (chapter.isLocalFile() && !QFileInfo::exists(chapter.toLocalFile())) {
        std::fprintf(stderr, "morvane: нет страницы руководства %s\n", qPrintable(chapter.toLocalFile()));
        return false;
    }
    return QDesktopServices::openUrl(chapter);
}

void addShortcut(QWidget* window, const QString& page, const QString& anchor) {
    // WindowShortcut makes the key work from any widget of the window; the lambda copies page and
    // anchor and builds the chapter at each press.
    auto* shortcut = new QShortcut(QKeySequence(QKeySequence::HelpContents), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [page, anchor] { open(UserGuide::chapter(page, anchor)); });
}

}  // namespace GuideHelp
