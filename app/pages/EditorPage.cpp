// Editor pages.
#include "pages/EditorPage.h"

#include "widgets/ScenePanel.h"

#include <QHBoxLayout>

// Builds the page from two side-by-side children: the scene panel gets stretch factor 1 and so
// takes all spare width, while the property panel stays fixed at kPropertyPanelWidth.
EditorPage::EditorPage(int index, const QString& caption, const QString& sceneName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PageEditorStep%1").arg(index));
    setAccessibleName(caption);
    scenePanel_ = new ScenePanel(caption, this);
    scenePanel_->setObjectName(sceneName);
    propertyPanel_ = new QWidget(this);
    propertyPanel_->setObjectName(QStringLiteral("PanelLeftEditor%1").arg(index));
    propertyPanel_->setFixedWidth(kPropertyPanelWidth);

    // Zero margins and zero spacing let the two panels meet each other and the page edges with no
    // gap.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scenePanel_, 1);
    layout->addWidget(propertyPanel_);
}
