// Shell utilities.
#include "widgets/Shell.h"

#include "core/Product.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

namespace Shell {

// The owner is the active modal dialog if there is one, otherwise the active window; with neither,
// the box opens without a parent.
QMessageBox::StandardButton showMessageBox(const QString& text, MessageKind kind) {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    // Only a window that is not a QMainWindow lends its title as the caption, so a box over the
    // main window shows the product name.
    const bool ownedByDialog = owner && !qobject_cast<QMainWindow*>(owner);
    const QString caption = ownedByDialog ? owner->windowTitle() : Product::kName;
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::information(owner, caption, text);
    case MessageKind::Question:
        return QMessageBox::question(owner, caption, text,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    case MessageKind::Confirmation:
        return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No);
    case MessageKind::Error:
        return QMessageBox::critical(owner, caption, text);
    }
    // This is reached only when kind holds a value outside the four listed ones.
    return QMessageBox::NoButton;
}

bool openInShell(const QString& target) {
    if (target.isEmpty()) return false;
    const QUrl asUrl(target, QUrl::StrictMode);
    // "C:/x" or "/home/x" parse as URLs too; only a scheme longer than a drive letter counts.
    const bool isWebAddress = asUrl.isValid() && asUrl.scheme().size() > 1;
    return QDesktopServices::openUrl(isWebAddress ? asUrl : QUrl::fromLocalFile(target));
}

QString fileNameWithoutExtension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 is not treated as an extension, so ".profile" stays whole; "a.tar.gz" gives
    // "a.tar".
    return dot > 0 ? name.left(dot) : name;
}

QString uniqueFileName(const QString& folder, const QString& base, const QString& extension) {
    QString prefix = folder;
    // A slash is added only to a non-empty folder, so an empty folder yields a bare relative name.
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    QString candidate = prefix + base + extension;
    // For base "plan" and extension ".png": plan.png, then plan_0.png, plan_1.png and so on, until
    // a name is free.
    for (int n = 0; QFileInfo::exists(candidate); ++n) {
        candidate = prefix + base + QLatin1Char('_') + QString::number(n) + extension;
    }
    return candidate;
}

}  // namespace Shell
