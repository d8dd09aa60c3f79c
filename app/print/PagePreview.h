// The print dialog's view of one preview page on a dark background; a change of page slides the
// old page out and the new one in over 200 ms (upward going forward, downward going back).
#pragma once

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

class PagePreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTransitionMs = 200;

    explicit PagePreview(QWidget* parent);

    // Shows page at once.
    void setPage(const QImage& page);
    // Shows page with the push transition; forward: the new page comes from below.
    void pushPage(const QImage& page, bool forward);
    const QImage& page() const { return page_; }
    bool isSliding() const { return slide_.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect placeOf(const QImage& page) const;

    QImage page_;
    QImage leaving_;
    bool forward_ = true;
    QVariantAnimation slide_;
};
