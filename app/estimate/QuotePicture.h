// The picture of the wardrobe for a quote: a view-only scene of the project in a window that is
// never shown, with the doors and materials, shot off screen.
#pragma once

#include "tessarine.h"

#include <QImage>
#include <QSize>

class EngineBinding;
class QWidget;

class QuotePicture final {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1200;

    // A null image when the engine gives no picture; progressParent as for SceneShot.
    static QImage take(const EngineBinding& engine, tess_project project, QWidget* progressParent);
    // "Ш … × В … × Г … мм" of the project's carcass.
    static QString dimensions(const EngineBinding& engine, tess_project project);
};
