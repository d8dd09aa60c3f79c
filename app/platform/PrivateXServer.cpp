#include "platform/PrivateXServer.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kStartTimeoutMs = 15000;
}

PrivateXServer::PrivateXServer() = default;

PrivateXServer::~PrivateXServer() {
    if (!server_ || server_->state() == QProcess::NotRunning) return;
    server_->terminate();
    if (!server_->waitForFinished(5000)) server_->kill();
    server_->waitForFinished(1000);
}

bool PrivateXServer::start() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("нет X-сервера (DISPLAY) и не найден Xvfb, чтобы запустить свой");
        return false;
    }
    server_ = std::make_unique<QProcess>();
    server_->setProgram(program);
    // -displayfd 1: the server picks a free display and writes its number to our pipe once it
    // accepts connections.
    server_->setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    server_->setStandardErrorFile(QProcess::nullDevice());
    server_->start();
    QByteArray display;
    while (!display.contains('\n')) {
        if (!server_->waitForReadyRead(kStartTimeoutMs)) {
            error_ = QStringLiteral("не удалось запустить Xvfb");
            return false;
        }
        display += server_->readAllStandardOutput();
    }
    const QByteArray number = display.trimmed();
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        error_ = QStringLiteral("Xvfb не сообщил номер дисплея");
        return false;
    }
    qputenv("DISPLAY", ":" + number);
    return true;
}
