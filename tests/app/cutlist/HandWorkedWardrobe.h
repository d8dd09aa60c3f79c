// The wardrobe the cut list, the drawings and the drilling are worked out by hand for, built
// through the real engine: carcass 2400 x 2200 x 600, a partition, two shelves, a rod, a left
// section of three shelves, three doors.
#pragma once

#include "core/EngineBinding.h"
#include "tessarine.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace HandWorked {

// The wardrobe of the hand-worked list: carcass 2400 x 2200 x 600 with 16 mm walls; inside, a
// partition from bottom to top at x 400..416, a shelf left of it (1584 wide) with a rod below it,
// and a shelf right of it (768 wide). The section and the doors are added through the engine.
inline const char* const kHandWorkedProject = R"(<workspace version="1.0"><wardrobe cx="2400" cy="2200" depth="600" depth_door="100" thickness="16" sideleft_ext="0" sideright_ext="0" color_r="0.5" color_g="0.5" color_b="0.5" color_bg_r="0.8" color_bg_g="0.8" color_bg_b="0.8">
%1</wardrobe></workspace>)";

inline QString entity(int kind, int id, const char* name, double left, double top, double right, double bottom,
               const QString& extra, int anchorLeft = -1, int anchorTop = -1, int anchorRight = -1,
               int anchorBottom = -1) {
    auto anchor = [](int id) { return id < 0 ? QStringLiteral("4294967295") : QString::number(id); };
    return QStringLiteral("<entity typeid=\"%1\" id=\"%2\" name=\"%3\" %4 aabb_left=\"%5\" aabb_top=\"%6\" "
                          "aabb_right=\"%7\" aabb_bottom=\"%8\" anchor_left=\"%9\" anchor_top=\"%10\" "
                          "anchor_right=\"%11\" anchor_bottom=\"%12\"/>\n")
        .arg(kind)
        .arg(id)
        .arg(QString::fromLatin1(name), extra)
        .arg(left)
        .arg(top)
        .arg(right)
        .arg(bottom)
        .arg(anchor(anchorLeft), anchor(anchorTop), anchor(anchorRight), anchor(anchorBottom));
}

inline QString handWorkedFile(const QString& extra) {
    const QString t = QStringLiteral("thickness=\"16\"");
    QString entities;
    entities += entity(TESS_KIND_WALL_HORIZONTAL, 0, "wardrobe-top", -1200, 1100, 1200, 1084, t);
    entities += entity(TESS_KIND_WALL_VERTICAL, 1, "wardrobe-left", -1200, 1084, -1184, -1084, t);
    entities += entity(TESS_KIND_WALL_VERTICAL, 2, "wardrobe-right", 1184, 1084, 1200, -1084, t);
    entities += entity(TESS_KIND_WALL_HORIZONTAL, 3, "wardrobe-bottom", -1200, -1084, 1200, -1100, t);
    entities += entity(TESS_KIND_PARTITION, 4, "partition", 400, 1084, 416, -1084, t, -1, 0, -1, 3);
    entities += entity(TESS_KIND_SHELF, 5, "shelf-left", -1184, 700, 400, 684, t, 1, -1, 4, -1);
    entities += entity(TESS_KIND_SHELF, 6, "shelf-right", 416, 316, 1184, 300, t, 4, -1, 2, -1);
    entities += entity(TESS_KIND_ROD_HORIZONTAL, 7, "rod", -1184, 562.5, 400, 537.5, QStringLiteral("radius=\"12.5\""),
                       1, -1, 4, -1);
    return QString::fromLatin1(kHandWorkedProject).arg(entities + extra);
}

// The oak texture of the body; its name has a comma for the presets that must drop it.
inline const QString kOak = QStringLiteral("дуб, светлый");

// Builds the hand-worked wardrobe into project: the file above, then a left section of three
// 16 mm shelves 400 wide, three doors (two on the front rail), the oak body and a white back.
inline bool buildHandWorked(const EngineBinding& engine, tess_project project, const QTemporaryDir& folder,
                     const QString& extraEntities = {}) {
    const QString file = folder.filePath(QStringLiteral("руками.wprj"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(handWorkedFile(extraEntities).toUtf8()) <= 0) return false;
    out.close();
    engine->project_load_wardrobe(project, EngineBinding::utf16(file));
    engine->wardrobe_create_leftside_ext(project, 3, 400, 16);
    engine->wardrobe_create_doors(project, 2, 1);
    const QString image = folder.filePath(kOak + QStringLiteral(".png"));
    QImage oak(16, 16, QImage::Format_RGB32);
    oak.fill(QColor(190, 150, 100));
    if (!oak.save(image)) return false;
    const tess_texture texture = engine->project_load_texture(project, EngineBinding::utf16(image),
                                                              static_cast<int>(image.size()), 0.001);
    if (texture == 0) return false;
    engine->wardrobe_set_texture(project, texture, 0.001);
    engine->wardrobe_set_color_bg(project, 0xFFFFFF);
    return engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF) == 2 &&
           engine->wardrobe_get_entities_count(project, TESS_KIND_ROD_HORIZONTAL) == 1;
}

}  // namespace HandWorked
