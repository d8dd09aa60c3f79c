// The drag tooltip.
#include "widgets/DragTooltip.h"

#include "core/EngineBinding.h"
#include "platform/Xcb.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <xcb/xcb.h>

namespace DragTooltip {
namespace {
constexpr int kTooltipOffset = 16;  // pixels right of and below the pointer

// There is one pointer, so one drag picture at a time.
struct ShownPicture {
    QImage picture;
    bool refused = false;
};
// A function-local static, built on first use and shared by every call in this file.
ShownPicture& shown() {
    static ShownPicture instance;
    return instance;
}

// Without an X connection or with an empty picture nothing is sent, and the engine keeps whatever
// tooltip it had.
void hand(const EngineBinding& engine, const QImage& picture) {
    xcb_connection_t* c = Xcb::connection();
    if (!c || picture.isNull()) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);  // blue, green, red, unused
    const auto width = static_cast<std::uint16_t>(image.width());
    const auto height = static_cast<std::uint16_t>(image.height());

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, width, height);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    for (int y = 0; y < image.height(); ++y) {  // a row at a time keeps each request small
        // Each row is width × 4 bytes, one 32-bit pixel per column; a 200-pixel row sends 800
        // bytes.
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, 1, 0, static_cast<std::int16_t>(y), 0,
                      screen->root_depth, static_cast<std::uint32_t>(width) * 4, image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    Xcb::sync();  // the engine reads the pixmap on its own connection
    engine->workspace_set_tooltip_bitmap_byhandle(width, height, pixmap);
    engine->workspace_update_tooltip_position(kTooltipOffset, kTooltipOffset);
    // Freed once handed over; the flush sends this request and any still queued to the server.
    xcb_free_pixmap(c, pixmap);
    xcb_flush(c);
}
}  // namespace

void show(const EngineBinding& engine, const QImage& picture) {
    // Clears the refused flag, so a following showRefused(true) tints the new picture.
    shown() = {picture, false};
    hand(engine, picture);
}

void showRefused(const EngineBinding& engine, bool refused) {
    ShownPicture& current = shown();
    // Repeating the current state does no X work, so this may be called on every pointer move.
    if (current.picture.isNull() || current.refused == refused) return;
    current.refused = refused;
    hand(engine, refused ? refusedPicture(current.picture) : current.picture);
}

QImage refusedPicture(const QImage& picture) {
    QImage tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // SourceAtop paints only where the picture already has cover: transparent pixels stay
    // transparent and opaque ones get red at alpha 150 of 255.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(tinted.rect(), QColor(230, 30, 30, 150));
    return tinted;
}

void releasePointer() { Xcb::ungrabPointer(); }

}  // namespace DragTooltip
