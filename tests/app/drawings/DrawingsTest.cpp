#include "app/drawings/DrawingsTest.h"

#include "app/drawings/HandWorkedWardrobe.h"
#include "app/support/TestEnvironment.h"
#include "cutlist/CutList.h"
#include "drawings/PanelDrilling.h"

#include <QTest>

void DrawingsTest::initTestCase() {
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
    project_ = (*engine_)->workspace_create_project();
    QVERIFY(project_ != 0);
}

void DrawingsTest::cleanupTestCase() { engine_.reset(); }

void DrawingsTest::holesOfTheHandWorkedWardrobe() {
    QTemporaryDir folder;
    QVERIFY(HandWorked::buildHandWorked(*engine_, project_, folder));
    const QVector<CutListPart> parts = CutList::readParts(*engine_, project_);
    for (const CutListPart& p : parts)
        qInfo("part kind %d x %g y %g z %g w %g h %g d %g t %g", p.part.kind, p.part.x, p.part.y, p.part.z, p.part.width,
              p.part.height, p.part.depth, p.part.thickness);
    const PanelDrilling drilling = PanelDrilling::fromParts(parts);
    for (const DrilledPanel& panel : drilling.panels()) {
        qInfo("panel %s %s %g x %g", qPrintable(panel.label()), qPrintable(panel.name), panel.length, panel.width);
        for (const DrillHole& h : panel.holes)
            qInfo("   side %d u %g v %g d %g depth %g %s", h.side, h.u, h.v, h.diameter, h.depth, qPrintable(h.purpose));
    }
    for (const QString& w : drilling.warnings()) qInfo("%s", qPrintable(w));
}
