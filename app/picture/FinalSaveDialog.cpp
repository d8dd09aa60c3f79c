// Saved-file prompt.
#include "picture/FinalSaveDialog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace {
// This is the freedesktop file-manager service name. It is also used as the D-Bus interface name
// for the ShowItems call.
const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");
}  // namespace

FinalSaveDialog::FinalSaveDialog(const QString& file, QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("FormFinalSave"));
    setWindowTitle(tr("Печать"));
    setIcon(QMessageBox::Question);
    setText(tr("Файл успешно сохранен. Хотите открыть его для просмотра?"));
    // Both buttons have the accept role, so either one closes the dialog after its handler runs.
    // The Close button dismisses it without acting.
    openFile_ = addButton(tr("Открыть файл"), QMessageBox::AcceptRole);
    openFile_->setObjectName(QStringLiteral("ButtonOpenFile"));
    openFolder_ = addButton(tr("Открыть папку с файлом"), QMessageBox::AcceptRole);
    openFolder_->setObjectName(QStringLiteral("ButtonOpenFolder"));
    addButton(QMessageBox::Close);
    // The lambdas capture the path by value, so they do not depend on the caller's string after
    // the constructor returns.
    connect(openFile_, &QPushButton::clicked, this, [file] { openFile(file); });
    connect(openFolder_, &QPushButton::clicked, this, [file] { showInFolder(file); });
}

bool FinalSaveDialog::openFile(const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }

bool FinalSaveDialog::showInFolder(const QString& file) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The D-Bus call is made only when a session bus is connected and a file manager has
    // registered the service. Otherwise the method falls back to opening the folder.
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kFileManagerService)) {
        QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                           kFileManagerService, QStringLiteral("ShowItems"));
        // ShowItems takes a list of file URLs and a startup id; the startup id is sent empty.
        call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
        const QDBusMessage reply = bus.call(call);
        // Only a method reply counts as success. An error reply or a timeout falls through to
        // opening the folder.
        if (reply.type() == QDBusMessage::ReplyMessage) return true;
    }
    // The fallback opens the file's folder but does not select the file in it; its return value is
    // openUrl's result.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}
