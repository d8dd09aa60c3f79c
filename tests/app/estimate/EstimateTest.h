// The estimate in the real window with the real engine: "Смета..." from the "Файл" menu with the
// user's price list, the customer kept beside the project, the quote as PDF; the "Цены" editor
// saving an unchanged list byte for byte and an edited one canonically; morvane --quote without a
// display.
#pragma once

#include "core/EngineBinding.h"

#include <QObject>

#include <memory>

class EstimateTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void dialogFromTheMenu();
    void priceEditorChangesTheEstimate();
    void commandLineWithoutDisplay();

private:
    std::unique_ptr<EngineBinding> engine_;
};
