/*
 * The dialog reads the project's parts once, then rebuilds the panel drilling from them each time
 * a drilling control changes, and shows the drilling's warnings and a count of panels and holes.
 * The two action buttons ask for a PDF file or a DXF folder and pass the current parts and
 * drilling to the writers. The status line then shows either the saved path or the writer's
 * reason. Every file dialog is announced through fileDialogOpened before it runs. The company name
 * is written to the application settings when its editing finishes and again on each PDF write.
 */
#include "drawings/DrawingsDialog.h"

#include "core/UserGuide.h"
#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "widgets/DialogGeometry.h"
#include "widgets/DialogWidgets.h"
#include "widgets/GuideHelp.h"
#include "widgets/SaveFileQuestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

DrawingsDialog::DrawingsDialog(const EngineBinding& engine, tess_project project, const QString& projectName,
                               QWidget* parent)
    : QDialog(parent), engine_(engine), projectName_(projectName) {
    setObjectName(QStringLiteral("DrawingsDialog"));
    DialogGeometry::remember(*this);
    GuideHelp::addShortcut(this, UserGuide::kWorkshop, QStringLiteral("drawings"));
    setWindowTitle(tr("Чертежи"));
    // parts_ is assigned only here, so the drilling and both writers always work on the parts as
    // they were when the dialog opened.
    parts_ = CutList::readParts(engine_, project);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    auto* paperRow = new QHBoxLayout;
    // pdfOptions reads index 1 as A3 and any other index as A4, so the order of these items
    // matters.
    paper_ = DialogWidgets::combo(QStringLiteral("DrawingsPaperCombo"), {QStringLiteral("A4"), QStringLiteral("A3")}, this);
    // Index 1 is read as portrait and any other index as landscape.
    orientation_ = DialogWidgets::combo(QStringLiteral("DrawingsOrientationCombo"), {tr("Альбомная"), tr("Книжная")}, this);
    paperRow->addWidget(paper_);
    paperRow->addWidget(orientation_);
    paperRow->addStretch();
    form->addRow(tr("Бумага:"), paperRow);
    company_ = new QLineEdit(AppSettings().company(), this);
    company_->setObjectName(QStringLiteral("CompanyEdit"));
    company_->setPlaceholderText(tr("Название мастерской для штампа"));
    form->addRow(tr("Компания:"), company_);

    // rules() maps index 1 to dowel and minifix and every other index to confirmat.
    fastener_ = DialogWidgets::combo(QStringLiteral("FastenerCombo"), {tr("Конфирмат 7 × 50"), tr("Шкант 8 × 30 и эксцентрик")}, this);
    form->addRow(tr("Крепёж корпуса:"), fastener_);
    fixedShelves_ = new QCheckBox(tr("Полки на конфирматах (иначе на полкодержателях)"), this);
    fixedShelves_->setObjectName(QStringLiteral("FixedShelvesCheck"));
    form->addRow(QString(), fixedShelves_);
    pinsAround_ = new QSpinBox(this);
    pinsAround_->setObjectName(QStringLiteral("PinsAroundSpin"));
    pinsAround_->setRange(0, 10);
    // The starting value comes from a default-constructed DrillingRules, so the first recompute
    // matches the default rules; the range allows 0 to 10 holes on each side.
    pinsAround_->setValue(DrillingRules{}.pinsAround);
    pinsAround_->setSuffix(tr(" выше и ниже полки, шаг 32 мм"));
    form->addRow(tr("Отверстия под полкодержатели:"), pinsAround_);
    // dxfFiles maps index 1 to one file per material and any other index to one file per panel.
    files_ = DialogWidgets::combo(QStringLiteral("DxfFilesCombo"), {tr("Файл на каждую деталь"), tr("Файл на каждый материал")}, this);
    form->addRow(tr("Файлы DXF:"), files_);

    layout->addWidget(new QLabel(tr("Предупреждения присадки:"), this));
    warnings_ = new QPlainTextEdit(this);
    warnings_->setObjectName(QStringLiteral("DrillingWarnings"));
    warnings_->setReadOnly(true);
    layout->addWidget(warnings_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = DialogWidgets::closeButtons(this, tr("Закрыть"));
    auto* pdf = DialogWidgets::button(QStringLiteral("SaveDrawingsPdfButton"), tr("Чертежи в PDF..."), this);
    auto* dxf = DialogWidgets::button(QStringLiteral("SaveDxfButton"), tr("DXF для станка..."), this);
    buttons->addButton(pdf, QDialogButtonBox::ActionRole);
    buttons->addButton(dxf, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(pdf, &QPushButton::clicked, this, &DrawingsDialog::askPdf);
    connect(dxf, &QPushButton::clicked, this, &DrawingsDialog::askDxf);
    // Only the three drilling controls trigger a recompute; paper, orientation, company and DXF
    // file mode are read only when writing, since they do not change the drilling.
    connect(fastener_, &QComboBox::currentIndexChanged, this, &DrawingsDialog::recompute);
    connect(fixedShelves_, &QCheckBox::toggled, this, &DrawingsDialog::recompute);
    connect(pinsAround_, &QSpinBox::valueChanged, this, &DrawingsDialog::recompute);
    connect(company_, &QLineEdit::editingFinished, this, [this] { AppSettings().setCompany(company_->text()); });
    // This first call fills drilling_, the warnings and the status before the dialog is shown, so
    // a write without any change still has a drilling to use.
    recompute();
    resize(640, 480);
}

DrillingRules DrawingsDialog::rules() const {
    DrillingRules rules;
    rules.fastener = fastener_->currentIndex() == 1 ? DrillingRules::Fastener::DowelMinifix : DrillingRules::Fastener::Confirmat;
    rules.shelvesFixed = fixedShelves_->isChecked();
    rules.pinsAround = pinsAround_->value();
    return rules;
}

DrawingsPdf::Options DrawingsDialog::pdfOptions() const {
    DrawingsPdf::Options options;
    options.paper = paper_->currentIndex() == 1 ? QPageSize::A3 : QPageSize::A4;
    options.orientation = orientation_->currentIndex() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
    options.project = projectName_;
    options.company = company_->text().trimmed();
    return options;
}

DrillingDxf::Files DrawingsDialog::dxfFiles() const {
    return files_->currentIndex() == 1 ? DrillingDxf::Files::PerMaterial : DrillingDxf::Files::PerPanel;
}

void DrawingsDialog::recompute() {
    // drilling_ is replaced wholesale; holes are summed over all panels, so three panels with 4, 6
    // and 0 holes show "Деталей: 3, отверстий: 10".
    drilling_ = PanelDrilling::fromParts(parts_, rules());
    int holes = 0;
    for (const DrilledPanel& panel : drilling_.panels()) holes += panel.holes.size();
    // An empty warning list shows "Нет."; otherwise the warnings appear one per line.
    warnings_->setPlainText(drilling_.warnings().isEmpty() ? tr("Нет.") : drilling_.warnings().join(QLatin1Char('\n')));
    status_->setText(tr("Деталей: %1, отверстий: %2").arg(drilling_.panels().size()).arg(holes));
}

bool DrawingsDialog::writePdf(const QString& file) {
    // Stored here too, so a name typed without finishing the edit still reaches the settings.
    AppSettings().setCompany(company_->text());
    QString reason;
    // Uses the drilling last built by recompute, which matches the controls because every drilling
    // control recomputes on change.
    const bool ok = DrawingsPdf::write(file, parts_, drilling_, pdfOptions(), &reason);
    status_->setText(ok ? tr("Сохранено: %1").arg(file) : tr("Не удалось записать чертежи: %1").arg(reason));
    return ok;
}

bool DrawingsDialog::writeDxf(const QString& folder) {
    QString reason;
    const bool ok = DrillingDxf::write(folder, drilling_.panels(), dxfFiles(), &reason);
    status_->setText(ok ? tr("Сохранено в папку: %1").arg(folder) : tr("Не удалось записать DXF: %1").arg(reason));
    return ok;
}

void DrawingsDialog::askPdf() {
    const QString file = SaveFileQuestion::ask(this, QStringLiteral("DrawingsSaveDialog"), tr("Файлы PDF (*.pdf)"),
                                               QStringLiteral("pdf"), tr("Чертежи"),
                                               [this](QWidget* dialog) { emit fileDialogOpened(dialog); });
    // An empty path means the question was cancelled: nothing is written and the status stays as
    // it was.
    if (!file.isEmpty()) writePdf(file);
}

void DrawingsDialog::askDxf() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DxfFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Emitted before exec, so a listener can reach the dialog while it runs modally.
    emit fileDialogOpened(&dialog);
    // Nothing is written on a rejected dialog or an empty selection; otherwise only the first
    // selected path is used.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) writeDxf(dialog.selectedFiles().first());
}
