/*
 * Builds the right-click menu for a scene element once and reuses it. Each popup asks the engine
 * about the current selection and uses the element's kind to enable the actions; without a
 * selection the menu does not open. The actions work on whatever the engine has selected when they
 * are triggered. "Свойства" reports whether the element was a door, as recorded at the last popup.
 */
#include "mainwindow/ElementContextMenu.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "widgets/Shell.h"

#include <QAction>
#include <QMenu>

ElementContextMenu::ElementContextMenu(DesignSession& session, QWidget* parent) : QObject(parent), session_(session) {
    menu_ = new QMenu(parent);
    menu_->setObjectName(QStringLiteral("PopupMenuElement"));
    delete_ = menu_->addAction(tr("Удалить"));
    delete_->setObjectName(QStringLiteral("ItemDeleteElement"));
    copy_ = menu_->addAction(tr("Копировать"));
    copy_->setObjectName(QStringLiteral("ItemCopyElement"));
    menu_->addSeparator();
    properties_ = menu_->addAction(tr("Свойства"));
    properties_->setObjectName(QStringLiteral("ItemElementProperties"));
    connect(delete_, &QAction::triggered, this, &ElementContextMenu::deleteElement);
    connect(copy_, &QAction::triggered, this, &ElementContextMenu::copyElement);
    // door_ is the value stored by the last popup, so the signal describes the element the menu
    // was opened for.
    connect(properties_, &QAction::triggered, this, [this] { emit propertiesRequested(door_); });
}

void ElementContextMenu::popup(const QPoint& global) {
    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    std::uint32_t colour = 0;
    // The engine returns false when nothing is selected; the menu then stays closed.
    if (!session_.engine()->wardrobe_get_selection_params(session_.project(), &x, &y, &width, &height, &kind,
                                                          &texture, &colour))
        return;
    door_ = kind == TESS_KIND_DOOR;
    delete_->setEnabled(!door_);
    // Copying is allowed only for kinds from TESS_KIND_SHELF to TESS_KIND_SHOE_HOLDER, so this
    // depends on the order of those engine codes.
    copy_->setEnabled(kind >= TESS_KIND_SHELF && kind <= TESS_KIND_SHOE_HOLDER);
    menu_->popup(global);
}

// Deleting acts on the engine's current selection, not on a stored element.
void ElementContextMenu::deleteElement() { session_.engine()->wardrobe_selection_delete(session_.project()); }

void ElementContextMenu::copyElement() {
    // The engine returns false when no copy fits beside the element; the user is told, and nothing
    // is added.
    if (!session_.engine()->wardrobe_selection_duplicate(session_.project()))
        Shell::showMessageBox(tr("Рядом с элементом нет места для копии."), Shell::MessageKind::Information);
}
