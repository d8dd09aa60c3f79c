// Menu and button state.
#include "mainwindow/GuiActions.h"

#include "core/DesignSession.h"
#include "mainwindow/MenuActions.h"

#include <QAction>
#include <QTabWidget>

// The class keeps nothing of its own. Every change to the design, the units or the view mode, and
// every tab switch, runs updateComponents again over all the commands.
GuiActions::GuiActions(DesignSession& session, MenuActions& menu, const QTabWidget& pages, QObject* parent)
    : QObject(parent), session_(session), menu_(menu), pages_(pages) {
    for (auto signal : {&DesignSession::designChanged, &DesignSession::unitsChanged, &DesignSession::viewModeChanged}) {
        connect(&session_, signal, this, &GuiActions::updateComponents);
    }
    connect(&pages_, &QTabWidget::currentChanged, this, &GuiActions::updateComponents);
}

void GuiActions::updateComponents() {
    const int page = pages_.currentIndex();
    // Page items are matched to tabs by position, so the order of menu_.pages must match the order
    // of the tabs.
    for (int i = 0; i < static_cast<int>(menu_.pages.size()); ++i) menu_.pages[i]->setChecked(i == page);

    const int mode = session_.viewMode();
    // A view mode outside the list's range leaves every mode item unchecked.
    for (int i = 0; i < static_cast<int>(menu_.viewModes.size()); ++i) menu_.viewModes[i]->setChecked(i == mode);

    const int units = session_.units();
    const bool visible = session_.unitsVisible();
    // When dimensions are hidden, "hide" is checked and no unit is; otherwise the unit item at the
    // session's unit index is checked. For example, visible with units 1 checks showUnits[1] only.
    menu_.hideUnits->setChecked(!visible);
    for (int i = 0; i < static_cast<int>(menu_.showUnits.size()); ++i) {
        menu_.showUnits[i]->setChecked(visible && units == i);
    }

    menu_.undo->setEnabled(session_.canUndo());
    menu_.redo->setEnabled(session_.canRedo());
    // The tool bar buttons copy the state of their menu items, which were set just above.
    menu_.buttonUndo->setEnabled(menu_.undo->isEnabled());
    menu_.buttonRedo->setEnabled(menu_.redo->isEnabled());
}
