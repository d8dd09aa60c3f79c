// The state of the main window's menus and buttons, kept in step with the design session.
#pragma once

#include <QObject>

class DesignSession;
class MenuActions;
class QTabWidget;

class GuiActions final : public QObject {
    Q_OBJECT
public:
    // pages: the editor pages, whose current tab the page items show.
    GuiActions(DesignSession& session, MenuActions& menu, const QTabWidget& pages, QObject* parent);

    // Checks and enables the page, view-mode, unit, undo and redo commands from the engine.
    void updateComponents();

private:
    DesignSession& session_;
    MenuActions& menu_;
    const QTabWidget& pages_;
};
