// The interior page.
#include "pages/ObjectsPageActions.h"

#include "widgets/DragTooltip.h"
#include "pages/ElementGallery.h"
#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "widgets/ListDragFilter.h"
#include "widgets/Shell.h"
#include "widgets/UnitDecimalSpinBox.h"
#include "widgets/UnitEdits.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// The edits only bound the value very loosely. The engine's test call decides whether a typed
// position is accepted.
constexpr double kPositionLimit = 1e6;  // mm; the engine decides which positions it takes

UnitDecimalSpinBox* unitEdit(const QString& name, QWidget* parent) {
    auto* edit = new UnitDecimalSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(-kPositionLimit, kPositionLimit);
    return edit;
}
}  // namespace

// The panel is the QObject parent, so this object is destroyed with the panel. Design and unit
// changes both refresh the controls, because the shown values depend on both.
ObjectsPageActions::ObjectsPageActions(DesignSession& session, QWidget& panel) : QObject(&panel), session_(session) {
    createControls(&panel);
    connect(&session_, &DesignSession::selectionChanged, this, &ObjectsPageActions::onSelectionChanged);
    for (auto signal : {&DesignSession::designChanged, &DesignSession::unitsChanged}) {
        connect(&session_, signal, this, &ObjectsPageActions::engineToComponents);
    }
}

void ObjectsPageActions::createControls(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    gallery_ = new ElementGallery(panel);
    layout->addWidget(gallery_, 1);
    // The filter calls back with the viewport point where the press happened, and the drag starts
    // from there.
    new ListDragFilter(gallery_->viewport(), QCoreApplication::translate("ObjectsPageActions", "Чтобы добавить элемент, перетащите его на эскиз шкафа."),
                       false, [this](QPoint pressedAt) { startDragDropObject(pressedAt); });

    auto* position = new QGroupBox(QCoreApplication::translate("ObjectsPageActions", "Позиция"), panel);
    position->setObjectName(QStringLiteral("GroupBoxObjectPos"));
    auto* positionLayout = new QFormLayout(position);
    editX_ = unitEdit(QStringLiteral("EditObjectX"), position);
    editY_ = unitEdit(QStringLiteral("EditObjectY"), position);
    positionLayout->addRow(QStringLiteral("X:"), editX_);
    positionLayout->addRow(QStringLiteral("Y:"), editY_);
    layout->addWidget(position);

    auto* size = new QGroupBox(QCoreApplication::translate("ObjectsPageActions", "Размеры"), panel);
    size->setObjectName(QStringLiteral("GroupBoxObjectSize"));
    size->setToolTip(QCoreApplication::translate("ObjectsPageActions", "Размеры элемента (рассчитываются  автоматически)"));
    auto* sizeLayout = new QFormLayout(size);
    editW_ = unitEdit(QStringLiteral("EditObjectW"), size);
    editH_ = unitEdit(QStringLiteral("EditObjectH"), size);
    // Width and height are display-only: they are disabled and show no step buttons.
    // engineToComponents enables only the X and Y edits.
    for (UnitDecimalSpinBox* edit : {editW_, editH_}) {
        edit->setEnabled(false);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    sizeLayout->addRow(QCoreApplication::translate("ObjectsPageActions", "Ширина:"), editW_);
    sizeLayout->addRow(QCoreApplication::translate("ObjectsPageActions", "Высота:"), editH_);
    layout->addWidget(size);

    deleteButton_ = new QPushButton(QCoreApplication::translate("ObjectsPageActions", "Удалить элемент"), panel);
    deleteButton_->setObjectName(QStringLiteral("ButtonDeleteObject"));
    layout->addWidget(deleteButton_);

    // Every value change defers a move, and leaving the edit applies it. So a move does not wait
    // for the deferral once the user tabs away.
    for (UnitDecimalSpinBox* edit : {editX_, editY_}) {
        connect(edit, &QDoubleSpinBox::valueChanged, this, &ObjectsPageActions::changeObjectPos);
        connect(edit, &QAbstractSpinBox::editingFinished, this, &ObjectsPageActions::onEditingFinished);
    }
    // The delete button calls the engine directly. It is enabled only while a movable element is
    // selected.
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        session_.engine()->wardrobe_selection_delete(session_.project());
    });
}

void ObjectsPageActions::engineToComponents() {
    if (!gallery_) return;
    // The flag stays set until the method returns. While it is set, the valueChanged signals that
    // writeUnitEdit causes are ignored by changeObjectPos and do not queue moves.
    QScopedValueRollback updating(updatingComponents_, true);
    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    std::uint32_t colour = 0;
    const bool selected = session_.engine()->wardrobe_get_selection_params(session_.project(), &x, &y, &width, &height,
                                                                         &kind, &texture, &colour) != 0;
    // A selected door counts as not movable: its position edits and the delete button are
    // disabled, just as when nothing is selected.
    const bool movable = selected && kind != TESS_KIND_DOOR;
    deleteButton_->setEnabled(movable);
    for (UnitDecimalSpinBox* edit : {editX_, editY_}) {
        edit->setEnabled(movable);
        edit->setButtonSymbols(movable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    }
    // With nothing movable, all four edits show zero; for example, a selected door shows 0 for its
    // width and height as well.
    if (!movable) x = y = width = height = 0;
    const int units = session_.units();
    UnitEdits::writeUnitEdit(*editX_, units, x);
    UnitEdits::writeUnitEdit(*editY_, units, y);
    UnitEdits::writeUnitEdit(*editW_, units, width);
    UnitEdits::writeUnitEdit(*editH_, units, height);
}

void ObjectsPageActions::changeObjectPos() {
    if (updatingComponents_) return;
    // The element is recorded when the typing happens, so onSelectionChanged can later tell
    // whether the pending move still belongs to the current selection.
    positionTypedFor_ = selectedElement();
    session_.deferEdit(DesignSession::DeferredEdit::MoveSelection, [this] { moveSelectionToTypedPosition(); });
}

void ObjectsPageActions::onEditingFinished() {
    // Leaving the edit ends the typing: the typed position is applied before the page shows the
    // engine's position again.
    session_.applyPendingEdit();
    // After the pending edit has run, the edits show the engine's position again, which replaces a
    // typed value the engine refused.
    engineToComponents();
}

void ObjectsPageActions::moveSelectionToTypedPosition() {
    const int units = session_.units();
    const std::optional<double> x = UnitEdits::readUnitEdit(*editX_, units);
    const std::optional<double> y = UnitEdits::readUnitEdit(*editY_, units);
    // If either edit's text cannot be read in the current unit, nothing moves.
    if (!x || !y) return;
    const EngineBinding& engine = session_.engine();
    const tess_project project = session_.project();
    // A refused position is not reported: the edits show the engine's position once they lose the focus.
    if (engine->wardrobe_test_selection_move_to(project, *x, *y)) engine->wardrobe_selection_move_to(project, *x, *y);
}

// Texture and colour are read but not kept. The element is identified only by its kind and
// geometry, so two elements with the same kind, position and size compare equal.
ObjectsPageActions::SelectedElement ObjectsPageActions::selectedElement() const {
    SelectedElement element;
    tess_texture texture = 0;
    std::uint32_t colour = 0;
    element.selected = session_.engine()->wardrobe_get_selection_params(session_.project(), &element.x, &element.y,
                                                                       &element.width, &element.height, &element.kind,
                                                                       &texture, &colour) != 0;
    return element;
}

void ObjectsPageActions::onSelectionChanged() {
    // A typed position belongs to the element selected while it was typed: another selection drops
    // it. The announcement of the selection the position was typed for may arrive late; it keeps it.
    if (!(selectedElement() == positionTypedFor_)) session_.cancelPendingEdit(DesignSession::DeferredEdit::MoveSelection);
    // The refresh runs whether or not the pending move was dropped.
    engineToComponents();
}

bool ObjectsPageActions::startDragDropObject(QPoint point) {
    const EngineHandles& handles = session_.handles();
    // Without an active scene there is nowhere to create the element, so no drag starts.
    if (handles.activeScene == kNoScene) return false;
    const QListWidgetItem* item = gallery_->itemAt(point);
    if (!item) return false;
    DragTooltip::releasePointer();
    const EngineBinding& engine = session_.engine();
    DragTooltip::show(engine, ElementGallery::pictureOf(item));
    // The engine creates a user object of the item's kind in the active scene. The method returns
    // true after this call without checking the call's result.
    engine->project_create_user_object(handles.project, handles.activeScene, ElementGallery::kindOf(item));
    return true;
}

