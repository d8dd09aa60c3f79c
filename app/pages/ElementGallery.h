// The gallery of interior elements the user drags into the scene: seven items with 48 x 48 icons,
// each naming the engine's kind code of the element it creates.
#pragma once

#include <QListWidget>

class ElementGallery final : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 48;

    explicit ElementGallery(QWidget* parent = nullptr);

    // The engine kind code of item (0 for none).
    static int kindOf(const QListWidgetItem* item);
    // The item's icon as a 48 x 48 picture.
    static QImage pictureOf(const QListWidgetItem* item);
};
