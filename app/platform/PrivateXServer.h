// A virtual X server started for one run of the command line when no display can be reached, and
// stopped when the run ends, also when a signal ends it: the server is asked to end by the kernel
// when this process dies, and by our handler when SIGTERM, SIGINT or SIGHUP arrive.
#pragma once

#include <QString>

#include <memory>

class QProcess;

class PrivateXServer final {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts Xvfb on a free display and points DISPLAY at it. False, with error() saying why
    // (Russian), when Xvfb is missing or does not start.
    bool start();
    // Stops the server when SIGTERM, SIGINT or SIGHUP end the process, which then ends by that
    // signal as it would have. Call after start().
    static void stopOnTerminatingSignals();
    const QString& error() const { return error_; }

private:
    std::unique_ptr<QProcess> server_;
    QString error_;
};
