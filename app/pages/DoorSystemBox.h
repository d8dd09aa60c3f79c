// The doors page's box for the wardrobe's door system (the shipped ones and those of the user's
// door systems file) and the colour of its profiles.
#pragma once

#include "core/DoorSystem.h"

#include <QGroupBox>

#include <vector>

class DesignSession;
class QComboBox;

class DoorSystemBox final : public QGroupBox {
    Q_OBJECT
public:
    DoorSystemBox(DesignSession& session, QWidget* parent);

    // Reads the systems file again (the shipped systems alone when it has a fault).
    void reloadSystems();
    void engineToComponents();
    void applySystem();
    void applyProfileColour();

    static QStringList profileColourNames();

private:
    DesignSession& session_;
    bool updating_ = false;
    std::vector<DoorSystem> systems_;  // shipped and the user's
    std::vector<DoorSystem> listed_;   // as the list shows them: a project's own system comes last
    QComboBox* system_ = nullptr;
    QComboBox* colour_ = nullptr;
};
