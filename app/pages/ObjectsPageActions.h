// The interior page: the gallery of elements the user drags into the scene, and the position and
// size of the selected element.
#pragma once


#include <QObject>

class DesignSession;
class ElementGallery;
class QPushButton;
class QWidget;
class UnitDecimalSpinBox;

class ObjectsPageActions final : public QObject {
    Q_OBJECT
public:
    // panel: the page's property panel, which the page's controls fill.
    ObjectsPageActions(DesignSession& session, QWidget& panel);

    // Reads the selection into the page's controls.
    void engineToComponents();
    // A position was typed: the move waits for the end of the typing (or the edit's end).
    void changeObjectPos();
    // Moves the selection to the typed position when the engine allows it.
    void moveSelectionToTypedPosition();
    // Starts dragging the gallery's element at point (viewport coordinates) into the active
    // scene; false when there is no active scene or no element there.
    bool startDragDropObject(QPoint point);

private:
    // What identifies the selected element well enough to notice that another one was selected.
    struct SelectedElement {
        bool selected = false;
        int kind = 0;
        double x = 0, y = 0, width = 0, height = 0;
        bool operator==(const SelectedElement&) const = default;
    };

    void createControls(QWidget* panel);
    void onSelectionChanged();
    void onEditingFinished();
    SelectedElement selectedElement() const;

    DesignSession& session_;
    bool updatingComponents_ = false;
    SelectedElement positionTypedFor_;  // the element a pending typed position belongs to
    ElementGallery* gallery_ = nullptr;
    UnitDecimalSpinBox* editX_ = nullptr;
    UnitDecimalSpinBox* editY_ = nullptr;
    UnitDecimalSpinBox* editW_ = nullptr;
    UnitDecimalSpinBox* editH_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
