// The review dialog.
#include "notices/ReviewDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"
#include "core/Product.h"

#include "notices/NoticeWidgets.h"
#include "widgets/Shell.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Only the width is fixed; the height follows the layout.
constexpr int kWidth = 420;
}  // namespace

ReviewDialog::ReviewDialog(const QUrl& supportPage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormReview"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("notices"));
    setWindowTitle(tr("Оставьте ваш отзыв о программе"));
    setFixedWidth(kWidth);

    auto* title = new QLabel(tr("Вам нравится %1?").arg(Product::kName), this);
    title->setObjectName(QStringLiteral("LabelTitle"));
    NoticeWidgets::makeHeading(title, 1.4);
    auto* text = new QLabel(
        tr("Помогите нам сделать программу ещё лучше, оставив свой отзыв или предложив новые функции."), this);
    text->setObjectName(QStringLiteral("LabelText"));
    text->setWordWrap(true);

    // Both link buttons open the same page and then accept, so the caller cannot tell which was
    // used; it reads only neverShowAgain.
    const auto linkButton = [this, supportPage](const char* name, const QString& caption) {
        auto* button = new QCommandLinkButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // supportPage is captured by value, so the address stays with the connection after the
        // constructor returns.
        connect(button, &QCommandLinkButton::clicked, this, [this, supportPage] {
            QDesktopServices::openUrl(supportPage);
            accept();
        });
        return button;
    };
    neverShow_ = new QCheckBox(tr("Не показывать это окно"), this);
    neverShow_->setObjectName(QStringLiteral("CheckBoxNoShow"));
    auto* close = NoticeWidgets::button(tr("Закрыть"), QStringLiteral("ButtonClose"), this);
    // As the default button, Close takes Enter and rejects the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(neverShow_);
    bottom->addStretch();
    bottom->addWidget(close);
    // The layout is installed on the dialog; the bottom row added to it with addLayout becomes its
    // child.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(linkButton("ButtonAddReview", tr("Добавить отзыв")));
    layout->addWidget(linkButton("ButtonNewFeature", tr("Предложить новую функцию")));
    layout->addStretch();
    layout->addLayout(bottom);
}

// This can be read after exec returns, whether the dialog was accepted or rejected.
bool ReviewDialog::neverShowAgain() const { return neverShow_->isChecked(); }
