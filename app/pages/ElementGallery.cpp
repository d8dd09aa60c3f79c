// The element gallery.
#include "pages/ElementGallery.h"

#include "tessarine.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

namespace {
// One gallery entry: the caption's source text, looked up at run time under the ElementGallery
// context; the engine kind code stored on the item; and the icon's resource path.
struct Element {
    const char* caption;
    int kind;
    const char* icon;
};

// In the gallery's order; the trailing blank of the last caption is part of its text.
constexpr Element kElements[] = {
    {QT_TRANSLATE_NOOP("ElementGallery", "Вертикальная полка"), TESS_KIND_PARTITION, ":/elements/partition.svg"},
    {QT_TRANSLATE_NOOP("ElementGallery", "Горизонтальная полка"), TESS_KIND_SHELF, ":/elements/shelf.svg"},
    {QT_TRANSLATE_NOOP("ElementGallery", "Ящик выдвижной"), TESS_KIND_DRAWER, ":/elements/drawer.svg"},
    {QT_TRANSLATE_NOOP("ElementGallery", "Выдвижная вешалка"), TESS_KIND_HANGER, ":/elements/hanger.svg"},
    {QT_TRANSLATE_NOOP("ElementGallery", "Держатель для обуви"), TESS_KIND_SHOE_HOLDER, ":/elements/shoe_holder.svg"},
    {QT_TRANSLATE_NOOP("ElementGallery", "Стандартная вешалка"), TESS_KIND_ROD_HORIZONTAL, ":/elements/rod.svg"},
    {QT_TRANSLATE_NOOP("ElementGallery", "Вертикальная стойка "), TESS_KIND_ROD_VERTICAL, ":/elements/post.svg"},
};
// Data role that holds the kind code on each item. It is one above Qt::UserRole, so it stays apart
// from the roles Qt defines.
constexpr int kKindRole = Qt::UserRole + 1;
}  // namespace

// Sets up a fixed, non-editable icon grid with single selection and no drag from the list itself.
// It then adds one item per kElements entry, in array order, each owned by this list.
ElementGallery::ElementGallery(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ListViewObjectsGallery"));
    setAccessibleName(QCoreApplication::translate("ElementGallery", "Элементы"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kIconSize, kIconSize));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setGridSize(QSize(118, 86));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (const Element& element : kElements) {
        auto* item = new QListWidgetItem(QIcon(QString::fromLatin1(element.icon)), QCoreApplication::translate("ElementGallery", element.caption), this);
        item->setData(kKindRole, element.kind);
    }
}

// Reads the kind stored under kKindRole. A null item gives 0, and so does an item without that
// data, because an invalid QVariant converts to 0.
int ElementGallery::kindOf(const QListWidgetItem* item) { return item ? item->data(kKindRole).toInt() : 0; }

// Starts from an opaque white square, so transparent parts of the icon come out white. The icon is
// rendered at pixel ratio 1 to get exactly kIconSize pixels. A null item yields the plain white
// square.
QImage ElementGallery::pictureOf(const QListWidgetItem* item) {
    QImage picture(kIconSize, kIconSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!item) return picture;
    const QImage icon = item->icon().pixmap(QSize(kIconSize, kIconSize), 1.0).toImage();
    QPainter(&picture).drawImage(0, 0, icon);
    return picture;
}
