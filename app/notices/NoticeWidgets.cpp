// Shared pieces of the notice dialogs.
#include "notices/NoticeWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace NoticeWidgets {

QLabel* plainLabel(const QString& objectName, QWidget* parent) {
    // The label is owned by parent through Qt's object tree.
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Markup in the text is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void makeHeading(QWidget* widget, double scale) {
    QFont font = widget->font();
    font.setBold(true);
    // A 9-point font with scale 1.4 becomes 12.6 points.
    font.setPointSizeF(font.pointSizeF() * scale);
    widget->setFont(font);
}

QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(objectName);
    return result;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    // The row has no parent; the layout it is added to takes ownership.
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right; a caller that adds a stretch after them
    // centres them instead.
    row->addStretch();
    for (QWidget* widget : buttons) row->addWidget(widget);
    return row;
}

}  // namespace NoticeWidgets
