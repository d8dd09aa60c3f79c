// The user guide shipped beside the program (the run directory's "Guide" folder): the address of a
// chapter, in the interface's language when the guide has that chapter in it, else in Russian.
#pragma once

#include <QString>
#include <QUrl>

namespace UserGuide {
// Chapters by their page; an anchor picks a section of the page.
inline const QString kContents = QStringLiteral("index.html");
inline const QString kFirstDesign = QStringLiteral("first-design.html");
inline const QString kMainWindow = QStringLiteral("main-window.html");
inline const QString kPages = QStringLiteral("pages.html");
inline const QString kDialogs = QStringLiteral("dialogs.html");
inline const QString kWorkshop = QStringLiteral("workshop.html");
inline const QString kFiles = QStringLiteral("files.html");

// The guide's folder: "Guide" beside the executable, or the one set (a test program lies
// outside the run directory).
QString folder();
void setFolder(const QString& folder);
// The file: URL of page (with "#anchor" when given) in the interface's language; pages the guide
// lacks in that language are the Russian ones.
QUrl chapter(const QString& page, const QString& anchor = {});
}  // namespace UserGuide
