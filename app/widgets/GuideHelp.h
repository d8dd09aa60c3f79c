// Opening the user guide: a chapter in the desktop's browser, and F1 of a window at its chapter.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace GuideHelp {
// Hands the chapter's file: URL to the desktop; false when the page is missing or nothing opened it.
bool open(const QUrl& chapter);
// F1 anywhere in window opens page#anchor of the guide.
void addShortcut(QWidget* window, const QString& page, const QString& anchor = {});
}  // namespace GuideHelp
