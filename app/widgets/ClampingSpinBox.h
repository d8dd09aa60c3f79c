// An integer spin box that lets a number above its maximum be typed and then shows the maximum,
// instead of refusing the keystroke that crosses it (typing 9000 into a box of 100 ... 8192 gives
// 8192, not 900).
#pragma once

#include <QSpinBox>

class ClampingSpinBox final : public QSpinBox {
    Q_OBJECT
public:
    explicit ClampingSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
};
