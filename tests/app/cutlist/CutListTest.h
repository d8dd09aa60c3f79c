// The cut list: a wardrobe worked out by hand built through the real engine, the CSV presets read
// back by a spreadsheet reader, the PDF of the list and the labels checked with pdfinfo, and the
// dialog opened from the main window's menu.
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
    void drawerBoxesAreListed();
    void libraryModelsAreFittingsOnly();
    void bandThicknessesChangeCutSizesAndTotals();
    void csvPresetsReadBack_data();
    void csvPresetsReadBack();
    void pdfOnA4AndLetter_data();
    void pdfOnA4AndLetter();
    void dialogOpensFromTheMenu();

private:
    std::unique_ptr<EngineBinding> engine_;
    tess_project project_ = 0;
};
