// A real wardrobe for the model tests: the engine initialised with its log in a file, an OpenGL
// context for the geometry, the shipped model library, a project whose notifications go to a real
// X window (so that they are logged), and a 3000 x 2000 x 600 carcass with 16 mm walls.
#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/workspace.h"
#include "base/defaults.h"
#include "base/paths.h"
#include "document/project.h"
#include "geometry/model.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_support.h"
#include "win/x_display.h"

namespace tess::test {

// The directory of the built application with its assets: $MORVANE_RUN_DIR, or the run directory
// beside the tests' own directory.
inline std::string run_dir() {
    if (const char* dir = std::getenv("MORVANE_RUN_DIR")) return std::string(dir) + "/";
    return data_dir() + "../run/";
}

// The test files of the repository: $MORVANE_TEST_DATA, or the source tree's tests/data as the
// build compiled it in.
inline std::string test_data_dir() {
    if (const char* dir = std::getenv("MORVANE_TEST_DATA")) return std::string(dir) + "/";
    return std::string(MORVANE_TEST_DATA_DIR) + "/";
}

// A plain X window standing for the host's main window.
class NotifyTarget {
public:
    NotifyTarget() : display_(open_display_retrying()) {
        if (display_) window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
        if (display_) XSync(display_, False);
    }
    ~NotifyTarget() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    NotifyTarget(const NotifyTarget&) = delete;
    NotifyTarget& operator=(const NotifyTarget&) = delete;
    unsigned long id() const { return window_; }

private:
    Display* display_;
    Window window_ = 0;
};

// A new element of the kind dropped into `w` at (x, y) as the scene drops it; null when it does
// not fit there.
inline ENTITY* drop_into(WARDROBE& w, int kind, double x, double y) {
    std::unique_ptr<ENTITY> element = w.create_entity(kind, "", false);
    if (!element) return nullptr;
    SideRecord anchors;
    if (!w.attach_test(*element, anchors, x, y)) return nullptr;
    element->bounds = element->saved_bounds;
    ENTITY* raw = element.get();
    return w.attach(element, anchors) ? raw : nullptr;
}

class WardrobeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gl_ = std::make_unique<GlContext>();
        ASSERT_TRUE(gl_->ok()) << "no OpenGL context (run under xvfb-run)";
        workspace()->models->load_folder(run_dir() + "assets/");
        ASSERT_NE(workspace()->models->find(std::string_view("ручка1")), nullptr) << "model library not found";
        project_ = workspace()->create_project();
        project_->notify_window = target_.id();
        project_->notify_message = 1081;
        w_ = std::make_unique<WARDROBE>(project_);
        w_->create_walls();
        w_->set_size(3000, 2000, 600);
    }

    void TearDown() override {
        w_.reset();
        gl_.reset();
        EngineTest::TearDown();
    }

    // How many notifications with this code the project has sent so far.
    int notifications(int code) const {
        return count_occurrences(log_text(), "c кодом события " + std::to_string(code) + "\n");
    }

    // A new element of the kind dropped at (x, y) as the scene drops it; null when it does not fit.
    ENTITY* drop(int kind, double x, double y) { return drop_into(*w_, kind, x, y); }

    // The list index of an element, -1 when it is not in the wardrobe.
    int index_of(const ENTITY* e) const {
        for (size_t i = 0; i < w_->entities.size(); ++i)
            if (w_->entities[i].get() == e) return static_cast<int>(i);
        return -1;
    }

    NotifyTarget target_;
    std::unique_ptr<GlContext> gl_;
    PROJECT* project_ = nullptr;
    std::unique_ptr<WARDROBE> w_;
};

// The element's index in the wardrobe's list; -1 for none, -2 for an element of another wardrobe.
inline int index_in(const WARDROBE& w, const ENTITY* e) {
    if (!e) return -1;
    for (size_t i = 0; i < w.entities.size(); ++i)
        if (w.entities[i].get() == e) return static_cast<int>(i);
    return -2;
}

// Compares the elements of two wardrobes pair by pair: kind, name, flags, bounds, whatever `more`
// checks of the pair, and the anchors and children by their indices.
template <typename More>
void expect_same_elements(const WARDROBE& a, const WARDROBE& b, More&& more) {
    ASSERT_EQ(a.entities.size(), b.entities.size());
    for (size_t i = 0; i < a.entities.size(); ++i) {
        const ENTITY& x = *a.entities[i];
        const ENTITY& y = *b.entities[i];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.flags, y.flags);
        EXPECT_EQ(x.bounds, y.bounds);
        more(x, y);
        for (int side : kSides) {
            EXPECT_EQ(index_in(a, x.anchors[side]), index_in(b, y.anchors[side]));
            ASSERT_EQ(x.children[side].size(), y.children[side].size());
            for (size_t c = 0; c < x.children[side].size(); ++c)
                EXPECT_EQ(index_in(a, x.children[side][c]), index_in(b, y.children[side][c]));
        }
    }
}

}  // namespace tess::test
