// The strip under the editor pages that lists what makes the design hard to build (see
// DesignWarnings); hidden while there is nothing to say. Clicking a warning asks for its element.
#pragma once

#include "core/DesignWarnings.h"

#include <QVector>
#include <QWidget>

class DesignSession;
class QLabel;
class QListWidget;

class WarningsStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kVisibleRows = 4;

    WarningsStrip(DesignSession& session, QWidget* parent);

    // Works the warnings out from the engine's design and the limits of the settings again.
    void refresh();
    const QVector<DesignWarning>& warnings() const { return warnings_; }
    QListWidget* list() const { return list_; }

signals:
    void warningChosen(const DesignWarning& warning);

private:
    DesignSession& session_;
    QLabel* title_ = nullptr;
    QListWidget* list_ = nullptr;
    QVector<DesignWarning> warnings_;
};
