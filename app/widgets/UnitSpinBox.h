// The integer edit of the property panels: a number followed by a suffix (" шт"), digits only, a
// limited number of characters. A typed value outside the limits is taken as its clamped value
// (the text shows what was typed until the edit is left), and text that is not a number yet
// changes nothing: leaving the edit writes the last good value back.
#pragma once

#include <QSpinBox>

#include <optional>

class UnitSpinBox final : public QSpinBox {
    Q_OBJECT
public:
    explicit UnitSpinBox(QWidget* parent = nullptr);

    void setMaxDigits(int digits) { maxDigits_ = digits; }
    // The number the text shows, unclamped; nullopt when the text holds none.
    std::optional<int> typedValue() const;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString&) const override {}

private:
    int maxDigits_ = 5;
};
