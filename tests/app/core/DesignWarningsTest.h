#pragma once
#include <QObject>

// The design warnings worked out from made-up parts, and the limits kept in the settings.
class DesignWarningsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void warnings_data();
    void warnings();
    void limitsInTheSettings();
};
