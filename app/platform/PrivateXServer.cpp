#include "platform/PrivateXServer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QCoreApplication>

#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace {
constexpr int kStartTimeoutMs = 15000;

// The running server, for the signal handler.
std::atomic<pid_t> runningServer{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void stopServerAndDie(int signalNumber) {
    const pid_t server = runningServer.load();
    if (server > 0) ::kill(server, SIGTERM);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}
}  // namespace

void PrivateXServer::stopOnTerminatingSignals() {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = stopServerAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

PrivateXServer::PrivateXServer() = default;

PrivateXServer::~PrivateXServer() {
    if (!server_ || server_->state() == QProcess::NotRunning) return;
    runningServer.store(0);
    server_->terminate();
    if (!server_->waitForFinished(5000)) server_->kill();
    server_->waitForFinished(1000);
}

bool PrivateXServer::start() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        error_ = QCoreApplication::translate("PrivateXServer", "нет X-сервера (DISPLAY) и не найден Xvfb, чтобы запустить свой");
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
    // However this process ends, even by SIGKILL, the kernel then asks the server to end. The
    // request belongs to the thread that starts the server: this one, which lives as long as the
    // process.
    const pid_t parent = ::getpid();
    server_->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);  // the parent died before the request was made
    });
    server_->start();
    runningServer.store(static_cast<pid_t>(server_->processId()));
    QByteArray display;
    while (!display.contains('\n')) {
        if (!server_->waitForReadyRead(kStartTimeoutMs)) {
            error_ = QCoreApplication::translate("PrivateXServer", "не удалось запустить Xvfb");
            return false;
        }
        display += server_->readAllStandardOutput();
    }
    const QByteArray number = display.trimmed();
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        error_ = QCoreApplication::translate("PrivateXServer", "Xvfb не сообщил номер дисплея");
        return false;
    }
    qputenv("DISPLAY", ":" + number);
    return true;
}
