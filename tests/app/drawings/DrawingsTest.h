// Drawings and drilling of the hand-worked wardrobe through the real engine: its holes against
// positions worked out by hand, its DXF files from the real program read back by ezdxf, its
// drawings PDF read by poppler against a table of dimensions worked out by hand.
#pragma once

#include "core/EngineBinding.h"
#include "tessarine.h"

#include <QObject>

#include <memory>

class DrawingsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void holesOfTheHandWorkedWardrobe();
    void dxfFromTheCommandLineReadsBack();
    void drawingsPdfShowsTheDimensions_data();
    void drawingsPdfShowsTheDimensions();
    void dialogFromTheMenuAndFromTheCutList();

private:
    std::unique_ptr<EngineBinding> engine_;
    tess_project project_ = 0;
};
