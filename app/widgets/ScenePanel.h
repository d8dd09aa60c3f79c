// A panel that hosts an engine scene: a native X window of its own, which Qt never paints, into
// which the engine puts its OpenGL child window.
#pragma once

#include "core/EngineHandles.h"
#include "tessarine.h"

#include <QWidget>

class ScenePanel final : public QWidget {
    Q_OBJECT
public:
    // name: the page's caption, which also names the panel for assistive technology.
    ScenePanel(const QString& name, QWidget* parent);

    QPaintEngine* paintEngine() const override { return nullptr; }

    // The X window the engine's scene lives in; creates it on first use.
    unsigned long nativeWindow();

    tess_scene scene() const { return scene_; }
    void setScene(tess_scene scene) { scene_ = scene; }

signals:
    // The panel's size changed while it has a scene: the scene must follow.
    void resized(tess_scene scene);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    void scheduleSceneResize();

    tess_scene scene_ = kNoScene;
    bool resizePending_ = false;
};
