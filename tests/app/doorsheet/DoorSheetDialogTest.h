// The "Двери-купе" dialog in the real application: opened from the File menu and from the cut
// list's button over the hand-worked wardrobe built through the real engine, its tables, its PDF
// and CSV written through the file dialogs.
#pragma once

#include "core/EngineBinding.h"

#include <QObject>

#include <memory>

class DoorSheetDialogTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void doorsOfTheEngineAreTheLaidOutDoors();
    void dialogOpensFromTheMenuAndTheCutList();

private:
    std::unique_ptr<EngineBinding> engine_;
};
