// One sheet of the layout drawn to scale, as large as the widget allows.
#pragma once

#include <QWidget>

struct MaterialSheets;

class SheetView final : public QWidget {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);
    // The sheet to show; null shows nothing. The group must outlive the view's use of it.
    void show(const MaterialSheets* group, int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MaterialSheets* group_ = nullptr;
    int index_ = -1;
};
