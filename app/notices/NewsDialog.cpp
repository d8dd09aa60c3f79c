// The news dialog.
#include "notices/NewsDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "notices/NoticeWidgets.h"
#include "core/NoticeSettings.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

const QSize NewsDialog::kDesignSize(460, 420);

NewsDialog::NewsDialog(std::function<QUrl(int)> detailsPage, QWidget* parent)
    : QDialog(parent), detailsPage_(std::move(detailsPage)) {
    setObjectName(QStringLiteral("FormNews"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("notices"));
    setWindowTitle(tr("Новости Quelt Software"));
    // fill picks its item relative to this stored id.
    lastShownId_ = NoticeSettings().lastNewsId();

    // Everything from the network is shown as plain text, never as markup.
    title_ = NoticeWidgets::plainLabel(QStringLiteral("LabelTitle"), this);
    NoticeWidgets::makeHeading(title_, 1.3);
    picture32_ = new QLabel(this);
    picture32_->setObjectName(QStringLiteral("Image32"));
    picture32_->setAlignment(Qt::AlignCenter);
    picture32_->hide();
    text_ = NoticeWidgets::plainLabel(QStringLiteral("LabelText"), this);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    keepWatching_ = new QCheckBox(tr("Следить за новыми продуктами и акциями"), this);
    keepWatching_->setObjectName(QStringLiteral("CheckBoxWatch"));
    // Watching starts checked. Unchecking it and closing turns later checks off, because NewsCheck
    // stores keepWatching().
    keepWatching_->setChecked(true);
    buttonUrl_ = NoticeWidgets::button(QString(), QStringLiteral("ButtonURL"), this);
    NoticeWidgets::makeHeading(buttonUrl_, 1.0);
    buttonUrl_->setDefault(true);
    connect(buttonUrl_, &QPushButton::clicked, this, &NewsDialog::openDetails);
    auto* close = NoticeWidgets::button(tr("Закрыть"), QStringLiteral("ButtonClose"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(picture32_);
    layout->addWidget(text_, 1);
    layout->addWidget(keepWatching_);
    layout->addLayout(NoticeWidgets::buttonRow({buttonUrl_, close}));
    resize(kDesignSize);
}

bool NewsDialog::fill(const QStringList& lines, const QImage& picture) {
    // When there is no item for these lines and this id, the dialog stays as it was and the result
    // is false.
    const std::optional<NewsItem> item = NewsItem::read(lines, lastShownId_);
    if (!item) return false;
    title_->setText(item->title);
    buttonUrl_->setText(item->buttonCaption);
    // The button is sized to its caption in the current font plus kButtonExtraWidth.
    buttonUrl_->setFixedWidth(buttonUrl_->fontMetrics().horizontalAdvance(item->buttonCaption) + kButtonExtraWidth);
    text_->setText(item->text);
    // The item's extra size is added to the design size. For example, addWidth 40 and addHeight 0
    // give 500 × 420.
    resize(kDesignSize + QSize(item->addWidth, item->addHeight));
    // The shown item's id becomes the id used by openDetails and lastShownId.
    lastShownId_ = item->id;
    filled_ = true;
    picture_ = picture;
    picture32_->setVisible(!picture_.isNull());
    // The picture is scaled now, after the resize above. resizeEvent scales it again on every
    // later change of size.
    showPicture();
    return true;
}

bool NewsDialog::keepWatching() const { return keepWatching_->isChecked(); }

void NewsDialog::openDetails() {
    // Before fill there is no item, so no page is opened.
    if (!filled_) return;
    const QUrl address = detailsPage_(lastShownId_);
    // An invalid address from detailsPage is ignored.
    if (address.isValid()) QDesktopServices::openUrl(address);
}

void NewsDialog::showPicture() {
    if (picture_.isNull()) return;
    // The dialog's inner width, the aspect kept, never taller than the design allows.
    const int width = std::max(1, contentsRect().width() - layout()->contentsMargins().left() -
                                      layout()->contentsMargins().right());
    // For example, an inner width of 420 scales an 800 × 400 picture to 420 × 210, provided
    // kPictureMaxHeight is at least 210.
    const QSize size = picture_.size().scaled(width, kPictureMaxHeight, Qt::KeepAspectRatio);
    // The fixed height makes the layout reserve exactly the scaled picture's height.
    picture32_->setFixedHeight(size.height());
    picture32_->setPixmap(QPixmap::fromImage(picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void NewsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    showPicture();
}
