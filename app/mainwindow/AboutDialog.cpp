// The about dialog.
#include "mainwindow/AboutDialog.h"
#include "core/Product.h"

#include "widgets/Shell.h"
#include "core/WebPages.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {
// The address is HTML-escaped because it goes inside the href attribute; the caption is inserted
// as it is. Clicks go through linkActivated to Shell::openInShell, because the label does not open
// links itself.
QLabel* linkLabel(const QString& caption, const QString& address, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), caption), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setAccessibleName(caption);
    // Using parent as the context object ends the connection when the dialog is destroyed.
    QObject::connect(label, &QLabel::linkActivated, parent, [](const QString& link) { Shell::openInShell(link); });
    return label;
}
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("О программе..."));
    setModal(true);

    auto* product = new QLabel(Product::kName, this);
    QFont productFont = product->font();
    // The product name is drawn 1.8 times the label's normal size, in bold.
    productFont.setPointSizeF(productFont.pointSizeF() * 1.8);
    productFont.setBold(true);
    product->setFont(productFont);
    auto* version = new QLabel(tr("Версия") + QStringLiteral(": ") + Product::kVersion, this);

    auto* buttons = new QDialogButtonBox(this);
    // The only button has the reject role, so Close, Escape and the window's close box all end the
    // dialog through reject.
    QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    // As the default button, it lets Enter close the dialog.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addSpacing(8);
    // Both addresses are read once, when the dialog is built.
    layout->addWidget(linkLabel(tr("Сайт программы"), WebPages::address(WebPages::Page::Product).toString(), this));
    layout->addWidget(linkLabel(tr("Техническая поддержка"), WebPages::address(WebPages::Page::Support).toString(), this));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("about"));
    layout->addSpacing(8);
    layout->addWidget(buttons);
}
