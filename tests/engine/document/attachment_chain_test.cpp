// Files whose attachment graph is one long chain: the walks over anchors and children (repair,
// layout, updates, subtree deletion, copies) must not need stack in proportion to the chain, and a
// file with more elements than any wardrobe can hold is refused before anything is read from it.
// The deep chains run on a thread with a small stack, so that a walk that recurses along the chain
// fails here whatever the build's frame sizes.
#include "tessarine.h"

#include <pthread.h>

#include <functional>
#include <string>

#include "base/text.h"
#include "document/project.h"
#include "document/project_file.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

// Runs `body` on a thread of its own with a stack of `bytes` and waits for it.
void run_with_stack(size_t bytes, const std::function<void()>& body) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    auto trampoline = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A project file with the four walls of a 3000 x 2000 carcass and `links` hangers, each hanging
// from the one before it and the first from the top wall: a chain `links` long, 0.1 mm per link.
std::string chain_file(int links) {
    const auto wall = [](int kind, int id, const char* box, const std::string& children_bottom) {
        return format("<entity typeid=\"%d\" id=\"%d\" thickness=\"16\" %s anchor_left=\"4294967295\" "
                      "anchor_top=\"4294967295\" anchor_right=\"4294967295\" anchor_bottom=\"4294967295\" "
                      "children_left=\"0: \" children_top=\"0: \" children_right=\"0: \" children_bottom=\"%s\"/>",
                      kind, id, box, children_bottom.c_str());
    };
    std::string text =
        "<workspace version=\"1.0\"><wardrobe cx=\"3000\" cy=\"2000\" depth=\"600\" depth_door=\"100\" "
        "thickness=\"16\" sideleft_ext=\"0\" sideright_ext=\"0\">";
    text.reserve(static_cast<size_t>(links) * 220 + 2000);
    text += wall(1, 0, "aabb_left=\"-1500\" aabb_top=\"1000\" aabb_right=\"1500\" aabb_bottom=\"984\"",
                 links > 0 ? "1: 4 " : "0: ");
    text += wall(2, 1, "aabb_left=\"-1500\" aabb_top=\"984\" aabb_right=\"-1484\" aabb_bottom=\"-984\"", "0: ");
    text += wall(2, 2, "aabb_left=\"1484\" aabb_top=\"984\" aabb_right=\"1500\" aabb_bottom=\"-984\"", "0: ");
    text += wall(1, 3, "aabb_left=\"-1500\" aabb_top=\"-984\" aabb_right=\"1500\" aabb_bottom=\"-1000\"", "0: ");
    for (int i = 0; i < links; ++i) {
        const int id = 4 + i;
        const double top = 984 - 0.1 * i;
        text += format("<entity typeid=\"8\" id=\"%d\" cx=\"60\" cy=\"0.1\" aabb_left=\"1000\" aabb_top=\"%.17g\" "
                       "aabb_right=\"1060\" aabb_bottom=\"%.17g\" anchor_left=\"4294967295\" anchor_top=\"%d\" "
                       "anchor_right=\"4294967295\" anchor_bottom=\"4294967295\" children_left=\"0: \" "
                       "children_top=\"0: \" children_right=\"0: \" children_bottom=\"%s\"/>",
                       id, top, top - 0.1, i == 0 ? 0 : id - 1, i + 1 < links ? format("1: %d ", id + 1).c_str() : "0: ");
    }
    return text + "</wardrobe><textures/></workspace>";
}

class AttachmentChainTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        h_ = handle_of(project_);
    }
    void load(const std::string& path) {
        const std::u16string wide = utf8_to_utf16(path);
        project_load_wardrobe(h_, wide.c_str());
    }
    int hangers() { return wardrobe_get_entities_count(h_, TESS_KIND_HANGER); }

    tess_project h_ = 0;
};

// Each kind of walk, on a chain far longer than a small stack allows to recurse along.
TEST_F(AttachmentChainTest, ADeepChainLoadsLaysOutCopiesAndDeletesOnASmallStack) {
    constexpr int kLinks = 5000;
    const std::string path = dir_.file("chain.wprj");
    write_file(path, chain_file(kLinks));
    run_with_stack(512 * 1024, [&] {
        load(path);  // repair and updates
        ASSERT_EQ(hangers(), kLinks) << log_text().substr(0, 2000);
        const std::string saved = dir_.file("saved.wprj");
        const std::u16string wide = utf8_to_utf16(saved);
        project_save_wardrobe(h_, wide.c_str());
        EXPECT_EQ(count_occurrences(read_file(saved), "<entity typeid=\"8\""), kLinks);

        // The whole chain goes with its first link; undo brings it back from the history's copy.
        project_->wardrobe().select(project_->wardrobe().top_wall->children[SIDE_BOTTOM].at(0), false);
        wardrobe_selection_delete(h_);
        EXPECT_EQ(hangers(), 0);
        project_undo(h_);
        ASSERT_EQ(hangers(), kLinks);

        // Laid out again from the moved top wall, the links hang at their full model height: those
        // that now reach into the bottom wall are removed with everything hanging from them.
        wardrobe_resize(h_, 2800, 2100, 16);
        WARDROBE& w = project_->wardrobe();
        ASSERT_EQ(w.top_wall->children[SIDE_BOTTOM].size(), 1u);
        const ENTITY* link = w.top_wall;
        int links = 0;
        for (const ENTITY* next = w.top_wall->children[SIDE_BOTTOM][0]; next;
             next = next->children[SIDE_BOTTOM].empty() ? nullptr : next->children[SIDE_BOTTOM][0]) {
            EXPECT_EQ(next->bounds.top, link->get_bounds().bottom);
            link = next;
            ++links;
        }
        EXPECT_EQ(hangers(), links);
        EXPECT_GT(links, 0);
        EXPECT_LT(links, kLinks);
        EXPECT_GE(link->bounds.bottom, w.bottom_wall->bounds.top);
        EXPECT_FALSE(w.any_intersection());
    });
}

// The cap on the elements of a file: refused like any bad file, before its textures are
// registered, with one line saying why; the design, its history and the views stay as they were.
TEST_F(AttachmentChainTest, AFileWithMoreElementsThanTheCapIsRefused) {
    wardrobe_resize(h_, 2500, 1900, 18);
    ASSERT_TRUE(project_can_undo(h_));
    WARDROBE* shown = &project_->wardrobe();
    const size_t registered = project_->textures.count();
    struct Case {
        int links;
        bool loads;
    };
    // The walls count: the last case has exactly the most elements a file may hold, and loads.
    for (const Case c : {Case{200000, false}, Case{kMaxFileElements - 3, false}, Case{kMaxFileElements - 4, true}}) {
        SCOPED_TRACE(c.links);
        const std::string path = dir_.file(format("chain%d.wprj", c.links));
        std::string text = chain_file(c.links);
        // A texture element, to see that a refused file registers nothing.
        text.replace(text.find("<textures/>"), 11,
                     "<textures><texture id=\"x.bmp\" size=\"2\" load_src=\"0\" filepath_original=\"x.bmp\">24D4"
                     "</texture></textures>");
        write_file(path, text);
        const size_t log_before = log_text().size();
        run_with_stack(512 * 1024, [&] { load(path); });
        const std::string log = log_text().substr(log_before);
        if (c.loads) {
            EXPECT_EQ(hangers(), c.links);
            EXPECT_FALSE(project_can_undo(h_));
            continue;
        }
        EXPECT_EQ(&project_->wardrobe(), shown);
        EXPECT_EQ(project_->textures.count(), registered);
        EXPECT_TRUE(project_can_undo(h_));
        double width = 0;
        wardrobe_get_size(h_, &width, nullptr, nullptr, nullptr);
        EXPECT_EQ(width, 2500);
        EXPECT_EQ(count_occurrences(log, "\n"), 2) << log;  // "loading ..." and the refusal
        EXPECT_NE(log.find(format("Ошибка! Файл %s не загружен: элементов шкафа больше %d\n", path.c_str(),
                                  kMaxFileElements)),
                  std::string::npos)
            << log;
        EXPECT_EQ(count_occurrences(log, "c кодом события"), 0);
    }
}

// A design the user fills up stays loadable: once it holds the most elements that leave room for
// full side sections and doors, no further element is made for the user to drag in.
TEST_F(AttachmentChainTest, NoNewElementOnceTheDesignIsFull) {
    for (const int links : {kMaxElementsBeforeNew - 5, kMaxElementsBeforeNew - 4}) {
        SCOPED_TRACE(links);
        const std::string path = dir_.file(format("full%d.wprj", links));
        write_file(path, chain_file(links));
        run_with_stack(512 * 1024, [&] { load(path); });
        ASSERT_EQ(hangers(), links);
        const size_t log_before = log_text().size();
        const bool full = links + 4 >= kMaxElementsBeforeNew;
        EXPECT_EQ(project_->create_user_object(TESS_KIND_SHELF) == nullptr, full);
        EXPECT_EQ(log_text().find("Новый элемент не создан: в шкафу уже", log_before) != std::string::npos, full);
    }
}

}  // namespace
}  // namespace tess::test
