// The decimal edit of the property panels, shown in the measurement unit of the scenes: a number
// with a number of decimal places and a suffix. Point, comma and the locale's separator are all
// accepted; a typed value outside the limits is taken as its clamped value. Stepping down below
// the minimum goes to the minimum and remembers where it came from, so that the next step up
// returns exactly there.
#pragma once

#include <QDoubleSpinBox>

#include <optional>

class UnitDecimalSpinBox final : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit UnitDecimalSpinBox(QWidget* parent = nullptr);

    // The number the text shows, unclamped; nullopt when the text holds none.
    std::optional<double> typedValue() const;

    void stepBy(int steps) override;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString&) const override {}

private:
    std::optional<double> valueBeforeMinimum_;
};
