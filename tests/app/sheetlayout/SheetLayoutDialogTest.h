#pragma once

#include "core/EngineBinding.h"

#include <QObject>

#include <memory>

// The "Раскрой" dialog on the real window's wardrobe: opened from the cut list, its layouts checked
// piece by piece, its PDF, its CSV read back; and a long search cancelled.
class SheetLayoutDialogTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void layoutOfTheWindowsWardrobe();
    void cancelKeepsTheBestLayout();

private:
    std::unique_ptr<EngineBinding> engine_;
};
