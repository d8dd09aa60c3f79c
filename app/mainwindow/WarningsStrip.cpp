/*
 * Lists the design's warnings beside a warning icon. The list is recomputed whenever the design
 * changes or is replaced, and the strip is hidden while it is empty. Clicking a row emits the
 * warning at the same index.
 */
#include "mainwindow/WarningsStrip.h"

#include "core/AppSettings.h"
#include "core/DesignSession.h"
#include "core/WarningSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

WarningsStrip::WarningsStrip(DesignSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("PanelWarnings"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    title_ = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    title_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    title_->setAlignment(Qt::AlignTop);
    layout->addWidget(title_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListWarnings"));
    list_->setAccessibleName(tr("Предупреждения"));
    list_->setToolTip(tr("Щелчок по предупреждению выделяет его элемент"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(list_, 1);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        // List rows map to warnings_ by index because refresh adds them in the same order.
        if (row >= 0 && row < warnings_.size()) emit warningChosen(warnings_[row]);
    });
    for (auto signal : {&DesignSession::designChanged, &DesignSession::designReplaced})
        connect(&session_, signal, this, &WarningsStrip::refresh);
    // Hidden until the first refresh finds something to show.
    hide();
}

void WarningsStrip::refresh() {
    // The limits are reread on every refresh, so changed settings take effect at the next design
    // change.
    const WarningSettings limits = WarningSettings::read(AppSettings());
    warnings_ = DesignWarnings::fromEngine(session_.engine(), session_.project(), limits.limits());
    list_->clear();
    for (const DesignWarning& warning : warnings_) list_->addItem(warning.text);
    const int rows = std::min<int>(static_cast<int>(warnings_.size()), kVisibleRows);
    // The height fits up to kVisibleRows rows. For example, six warnings with 20-pixel rows and a
    // 1-pixel frame give 4 × 20 + 2 = 82. With no warnings the height is left alone, since the
    // strip is hidden.
    if (rows > 0) list_->setFixedHeight(rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth());
    setVisible(!warnings_.isEmpty());
}
