// The menu a right click on an element in a scene opens: "Удалить", "Копировать" (a copy beside
// the element where one fits) and "Свойства" (the page with the element's position, size or
// material). Doors are neither deleted nor copied here: their count is set on the doors page.
#pragma once

#include <QObject>
#include <QPoint>

class DesignSession;
class QAction;
class QMenu;
class QWidget;

class ElementContextMenu final : public QObject {
    Q_OBJECT
public:
    ElementContextMenu(DesignSession& session, QWidget* parent);

    // Opens the menu at global for the selected element; nothing without a selection.
    void popup(const QPoint& global);
    QMenu* menu() const { return menu_; }

    void deleteElement();
    void copyElement();

signals:
    // "Свойства" for the selected element; door: it is a door.
    void propertiesRequested(bool door);

private:
    DesignSession& session_;
    QMenu* menu_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* properties_ = nullptr;
    bool door_ = false;
};
