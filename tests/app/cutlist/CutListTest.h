// The cut list: a wardrobe worked out by hand built through the real engine, the CSV presets read
// back by a spreadsheet reader, and the dialog opened from the main window's menu (lists of
// made-up parts and their PDF pages are in CutListOfPartsTest).
#pragma once

#include "core/EngineBinding.h"
#include "tessarine.h"

#include <QObject>

#include <memory>

class CutListTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void handWorkedWardrobe();
    void doorInfillsReplaceTheDoors();
    void drawerBoxesAreListed();
    void bandThicknessesChangeCutSizesAndTotals();
    void csvPresetsReadBack_data();
    void csvPresetsReadBack();
    void dialogOpensFromTheMenu();

private:
    std::unique_ptr<EngineBinding> engine_;
    tess_project project_ = 0;
};
