// The doors page's box for the selected door's panels: its division (a preset or typed heights in
// the page's unit) and the infill of the selected panel, or of every panel while the whole door is
// selected. Every user action is one undo step in the engine.
#pragma once

#include "tessarine.h"

#include <QGroupBox>

#include <vector>

class DesignSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DoorPanelsBox final : public QGroupBox {
    Q_OBJECT
public:
    DoorPanelsBox(DesignSession& session, QWidget* parent);

    // Reads the selected door and panel from the engine.
    void engineToComponents();
    // The infill list's entries: kind and tint of each.
    struct Infill {
        int kind;
        int tint;
    };
    static std::vector<Infill> infills();

    // Applies the typed heights; false (after telling the user why) when they are refused.
    bool applyTypedHeights();
    void applyPreset();
    void applyInfill();
    void applyHalves();

private:
    std::vector<tess_door_panel> panels() const;
    // The panels the infill controls act on: the selected one, or all.
    std::vector<int> targetPanels(int count) const;
    bool setPanels(const std::vector<tess_door_panel>& panels);
    // New heights keep each panel's infill; added panels copy the last one.
    bool setHeights(const std::vector<double>& heights);
    double doorHeight() const;

    DesignSession& session_;
    bool updating_ = false;
    int door_ = -1;
    int panel_ = -1;
    QLabel* target_ = nullptr;
    QComboBox* division_ = nullptr;
    QLineEdit* heights_ = nullptr;
    QPushButton* applyHeights_ = nullptr;
    QComboBox* infill_ = nullptr;
    QCheckBox* halves_ = nullptr;
};
