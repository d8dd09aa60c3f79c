// Turns the engine's notifications (X client messages of type TESSARINE_NOTIFY sent to the main
// window) into a signal.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class EngineNotificationFilter final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The message number the engine is told to send its notifications under.
    static constexpr std::uint32_t kMessage = 1081;

    // Installs itself on the application for notifications addressed to window.
    EngineNotificationFilter(unsigned long window, QObject* parent);
    ~EngineNotificationFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void notified(int code);

private:
    unsigned long window_;
    std::uint32_t atom_;
};
