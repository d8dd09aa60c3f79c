// The modal "Новости Quelt Software" dialog: one news item with its picture, a button to its
// details page and the check box that keeps the news coming.
#pragma once

#include "notices/NewsItem.h"

#include <QDialog>
#include <QImage>
#include <QUrl>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class NewsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPictureMaxHeight = 194;
    static constexpr int kButtonExtraWidth = 72;
    static const QSize kDesignSize;

    // detailsPage gives the details address of a news id. The last shown id is read from the
    // settings.
    NewsDialog(std::function<QUrl(int)> detailsPage, QWidget* parent);

    // Takes the news from the text's lines when it is one to show; returns whether it is.
    bool fill(const QStringList& lines, const QImage& picture);

    // The id of the last news shown, this one once filled.
    int lastShownId() const { return lastShownId_; }
    bool keepWatching() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void openDetails();
    void showPicture();

    std::function<QUrl(int)> detailsPage_;
    int lastShownId_ = -1;
    bool filled_ = false;
    QImage picture_;
    QLabel* title_ = nullptr;
    QLabel* picture32_ = nullptr;
    QLabel* text_ = nullptr;
    QCheckBox* keepWatching_ = nullptr;
    QPushButton* buttonUrl_ = nullptr;
};
