// An editor page: the scene panel filling the page and the property panel on its right.
#pragma once

#include <QWidget>

class ScenePanel;

class EditorPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPropertyPanelWidth = 278;

    // index: 1, 2 or 3, used in the object names (PageEditorStep1, PanelLeftEditor1, ...).
    EditorPage(int index, const QString& caption, const QString& sceneName, QWidget* parent);

    ScenePanel* scenePanel() const { return scenePanel_; }
    QWidget* propertyPanel() const { return propertyPanel_; }

private:
    ScenePanel* scenePanel_;
    QWidget* propertyPanel_;
};
