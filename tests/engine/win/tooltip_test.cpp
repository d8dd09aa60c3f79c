// The tooltip window on a real X server: an unmanaged window that shows the host's picture (from
// bottom-up pixels or from a pixmap) at the pointer plus an offset, and hides.
#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "api/workspace.h"
#include "engine/support/test_support.h"
#include "tessarine.h"
#include "win/tooltip.h"
#include "win/x_display.h"

namespace tess::test {
namespace {

// The test's own view of the X server.
class Observer {
public:
    Observer() : display_(open_display_retrying()) {}
    ~Observer() {
        if (display_) XCloseDisplay(display_);
    }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    Display* display() const { return display_; }

    XWindowAttributes attributes(Window window) const {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, window, &a);
        return a;
    }
    std::pair<int, int> pointer() const {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }
    // The window's pixels as 0xRRGGBB, rows top-down.
    std::vector<uint32_t> pixels(Window window, int width, int height) const {
        std::vector<uint32_t> result;
        XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) return result;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) result.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return result;
    }

private:
    Display* display_;
};

class TooltipTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(observer_.display()) << "needs an X server";
        window_ = tooltip_window();
        ASSERT_NE(window_, 0u);
    }
    // Shows the tooltip at the pointer plus (dx, dy) and checks where it went; another process
    // moving the pointer in between makes it try again.
    void show_and_check_position(int dx, int dy) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto before = observer_.pointer();
            workspace_update_tooltip_position(dx, dy);
            XSync(observer_.display(), False);
            if (observer_.pointer() != before) continue;
            const XWindowAttributes a = observer_.attributes(window_);
            EXPECT_EQ(a.x, before.first + dx);
            EXPECT_EQ(a.y, before.second + dy);
            return;
        }
        ADD_FAILURE() << "the pointer kept moving";
    }

    Observer observer_;
    Window window_ = 0;
};

TEST_F(TooltipTest, IsAnUnmanagedHiddenWindow) {
    const XWindowAttributes a = observer_.attributes(window_);
    EXPECT_TRUE(a.override_redirect);
    EXPECT_EQ(a.map_state, IsUnmapped);
    // Nothing to show yet: moving does not map it.
    workspace_update_tooltip_position(4, 4);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsUnmapped);
}

TEST_F(TooltipTest, ShowsBottomUpPixelsAtThePointerAndHides) {
    // 3 x 2 pixels, bytes blue, green, red, unused; the first row in memory is the bottom one.
    const uint32_t bottom[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    const uint32_t top[3] = {0x00123456, 0x00ABCDEF, 0x00FFFFFF};
    uint32_t pixels[6];
    std::copy(bottom, bottom + 3, pixels);
    std::copy(top, top + 3, pixels + 3);
    workspace_set_tooltip_bitmap(3, 2, pixels);
    XSync(observer_.display(), False);
    XWindowAttributes a = observer_.attributes(window_);
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 2);
    EXPECT_EQ(a.map_state, IsUnmapped) << "setting the picture does not show it";

    show_and_check_position(12, -5);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsViewable);
    EXPECT_EQ(observer_.pixels(window_, 3, 2),
              (std::vector<uint32_t>{0x123456, 0xABCDEF, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}));

    workspace_tooltip_hide();
    XSync(observer_.display(), False);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsUnmapped);

    // Null pixels hide it and drop the picture.
    show_and_check_position(0, 0);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsViewable);
    workspace_set_tooltip_bitmap(3, 2, nullptr);
    XSync(observer_.display(), False);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsUnmapped);
    workspace_update_tooltip_position(0, 0);
    XSync(observer_.display(), False);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsUnmapped);
}

TEST_F(TooltipTest, CopiesAPixmapOfTheHost) {
    Display* d = observer_.display();
    const Pixmap pixmap = XCreatePixmap(d, DefaultRootWindow(d), 4, 3, DefaultDepth(d, DefaultScreen(d)));
    GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XSetForeground(d, gc, 0x336699);
    XFillRectangle(d, pixmap, gc, 0, 0, 4, 3);
    XSetForeground(d, gc, 0xFF8000);
    XDrawPoint(d, pixmap, gc, 0, 0);
    XFreeGC(d, gc);
    XSync(d, False);

    // A larger size than the pixmap is cut to it.
    workspace_set_tooltip_bitmap_byhandle(10, 10, pixmap);
    XSync(d, False);
    XFreePixmap(d, pixmap);  // the tooltip keeps its own copy
    XSync(d, False);
    EXPECT_EQ(observer_.attributes(window_).width, 4);
    EXPECT_EQ(observer_.attributes(window_).height, 3);
    show_and_check_position(3, 3);
    std::vector<uint32_t> expected(12, 0x336699);
    expected[0] = 0xFF8000;
    EXPECT_EQ(observer_.pixels(window_, 4, 3), expected);

    workspace_set_tooltip_bitmap_byhandle(4, 3, 0);
    XSync(d, False);
    EXPECT_EQ(observer_.attributes(window_).map_state, IsUnmapped);
}

TEST_F(TooltipTest, StoresTheHandCursor) {
    workspace_set_cursor_handpoint(0x1234);
    EXPECT_EQ(workspace()->hand_cursor, 0x1234u);
}

}  // namespace
}  // namespace tess::test
