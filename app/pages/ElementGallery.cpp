// The element gallery.
#include "pages/ElementGallery.h"

#include "tessarine.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

namespace {
struct Element {
    const char16_t* caption;
    int kind;
    const char* icon;
};

// In the gallery's order; the trailing blank of the last caption is part of its text.
constexpr Element kElements[] = {
    {u"Вертикальная полка", TESS_KIND_PARTITION, ":/elements/partition.svg"},
    {u"Горизонтальная полка", TESS_KIND_SHELF, ":/elements/shelf.svg"},
    {u"Ящик выдвижной", TESS_KIND_DRAWER, ":/elements/drawer.svg"},
    {u"Выдвижная вешалка", TESS_KIND_HANGER, ":/elements/hanger.svg"},
    {u"Держатель для обуви", TESS_KIND_SHOE_HOLDER, ":/elements/shoe_holder.svg"},
    {u"Стандартная вешалка", TESS_KIND_ROD_HORIZONTAL, ":/elements/rod.svg"},
    {u"Вертикальная стойка ", TESS_KIND_ROD_VERTICAL, ":/elements/post.svg"},
};
constexpr int kKindRole = Qt::UserRole + 1;
}  // namespace

ElementGallery::ElementGallery(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ListViewObjectsGallery"));
    setAccessibleName(QStringLiteral("Элементы"));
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
        auto* item = new QListWidgetItem(QIcon(QString::fromLatin1(element.icon)), QString::fromUtf16(element.caption), this);
        item->setData(kKindRole, element.kind);
    }
}

int ElementGallery::kindOf(const QListWidgetItem* item) { return item ? item->data(kKindRole).toInt() : 0; }

QImage ElementGallery::pictureOf(const QListWidgetItem* item) {
    QImage picture(kIconSize, kIconSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!item) return picture;
    const QImage icon = item->icon().pixmap(QSize(kIconSize, kIconSize), 1.0).toImage();
    QPainter(&picture).drawImage(0, 0, icon);
    return picture;
}
