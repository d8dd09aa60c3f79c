// The project file through the exported save and load: the exact form of the document (compact,
// no declaration, attribute order, number formats, embedded textures), a furnished wardrobe read
// back element by element, and the guarantees around failures: a bad file leaves the design as it
// was, a failing save leaves the old file as it was.
#include "tessarine.h"

#include <tinyxml2.h>

#include <utime.h>

#include <ctime>
#include <filesystem>
#include <map>

#include "base/text.h"
#include "document/project.h"
#include "document/project_file.h"
#include "model/door.h"
#include "model/shelf.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

// The attribute names of the first element `name` in the text, in order.
std::vector<std::string> attribute_names(const std::string& text, const std::string& name) {
    std::vector<std::string> names;
    const size_t start = text.find("<" + name + " ");
    if (start == std::string::npos) return names;
    const std::string tag = text.substr(start, text.find('>', start) - start);
    for (size_t at = tag.find("=\""); at != std::string::npos; at = tag.find("=\"", tag.find('"', at + 2) + 1))
        names.push_back(tag.substr(tag.rfind(' ', at) + 1, at - tag.rfind(' ', at) - 1));
    return names;
}

// The image file bytes a binding shows (textures belong to their project, so designs of two
// projects are compared by what their textures hold); empty without texture.
std::vector<unsigned char> image_of(const TEXTURE_BINDING* binding) {
    return binding && binding->texture ? binding->texture->data : std::vector<unsigned char>{};
}

// Two wardrobes hold the same design: carcass, materials and every element with its place in the
// attachment graph.
void expect_same_design(const WARDROBE& a, const WARDROBE& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.left_section_width, b.left_section_width);
    EXPECT_EQ(a.right_section_width, b.right_section_width);
    for (int c = 0; c < 3; ++c) {  // floats are stored with 8 digits
        EXPECT_NEAR(a.body_colour[c], b.body_colour[c], 1e-7);
        EXPECT_NEAR(a.back_colour[c], b.back_colour[c], 1e-7);
    }
    EXPECT_EQ(image_of(&a.body_texture), image_of(&b.body_texture));
    EXPECT_EQ(image_of(&a.back_texture), image_of(&b.back_texture));
    expect_same_elements(a, b, [](const ENTITY& x, const ENTITY& y) {
        EXPECT_EQ(image_of(x.geometry()->texture()), image_of(y.geometry()->texture()));
        if (image_of(x.geometry()->texture()).empty()) {  // a textured node shows its texture
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(x.geometry()->color[c], y.geometry()->color[c], 1e-7);
        }
    });
}

class ProjectFileTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        h_ = handle_of(project_);
    }
    WARDROBE& current() { return project_->wardrobe(); }

    void save(const std::string& path) {
        const std::u16string wide = utf8_to_utf16(path);
        project_save_wardrobe(h_, wide.c_str());
    }
    void load(const std::string& path, PROJECT* into = nullptr) {
        const std::u16string wide = utf8_to_utf16(path);
        project_load_wardrobe(into ? handle_of(into) : h_, wide.c_str());
    }

    // An image file outside data_dir: a 2 x 2 BMP whose pixels start with `shade`.
    tess_texture texture(const std::string& relative, uint8_t shade, PROJECT* in = nullptr) {
        const std::string path = dir_.file(relative);
        fs::create_directories(fs::path(path).parent_path());
        write_file(path, bmp(2, 2, shade));
        const std::u16string wide = utf8_to_utf16(path);
        return project_load_texture(in ? handle_of(in) : h_, wide.c_str(), static_cast<int>(wide.size()), 0.001);
    }
    // A 24-bit BMP of width x height pixels whose bytes count up from `shade`.
    static std::string bmp(int width, int height, uint8_t shade) {
        const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
        const uint32_t pixels = row * static_cast<uint32_t>(height);
        std::string bytes = "BM";
        const auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        };
        const auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v), bytes += static_cast<char>(v >> 8); };
        u32(54 + pixels), u32(0), u32(54);
        u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height)), u16(1), u16(24);
        u32(0), u32(pixels), u32(2835), u32(2835), u32(0), u32(0);
        for (uint32_t i = 0; i < pixels; ++i) bytes += static_cast<char>(shade + i);
        return bytes;
    }

    // Side sections, one element of every kind, doors, colours and textures, over several edits.
    void furnish() {
        wardrobe_create_leftside_ext(h_, 2, 400, 16);
        wardrobe_create_rightside_ext(h_, 1, 300, 20);
        project_make_snapshot(h_);
        ASSERT_NE(drop_into(current(), TESS_KIND_PARTITION, 0, 0), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_SHELF, 500, 600), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_SHELF, -500, 300), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_ROD_HORIZONTAL, 500, 450), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_ROD_VERTICAL, -700, 0), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_DRAWER, 700, -984), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_HANGER, 1000, 500), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_SHOE_HOLDER, -1300, -200), nullptr);
        wardrobe_create_doors(h_, 2, 1);
        wardrobe_set_texture(h_, texture("wood/oak.bmp", 40), 0.001);
        wardrobe_set_color_bg(h_, 0x00E61A33);
        current().select(current().elements_of_kind(TESS_KIND_DOOR)[1], false);
        wardrobe_set_selected_door_texture(h_, texture("glass/oak.bmp", 140), 0);
        ASSERT_FALSE(current().any_intersection());
    }

    tess_project h_ = 0;
};

TEST_F(ProjectFileTest, AFreshProjectIsWrittenCompactlyWithItsFourWalls) {
    const std::string path = dir_.file("fresh.wprj");
    save(path);
    const std::string text = read_file(path);
    ASSERT_FALSE(text.empty()) << log_text();
    EXPECT_EQ(text.rfind("<workspace version=\"1.0\"><wardrobe cx=\"3000\" cy=\"2000\" depth=\"600\" depth_door=\"100\" "
                         "thickness=\"16\" sideleft_ext=\"0\" sideright_ext=\"0\" color_r=\"0.85000002\" "
                         "color_g=\"0.74000001\" color_b=\"0.56\" color_bg_r=\"0.80000001\" color_bg_g=\"0.80000001\" "
                         "color_bg_b=\"0.80000001\"><texture id=\"\" scale_x=\"1\" scale_y=\"1\"/>"
                         "<texture_bg id=\"\" scale_x=\"1\" scale_y=\"1\"/><entity typeid=\"1\" id=\"0\" ",
                         0),
              0u)
        << text.substr(0, 600);
    EXPECT_EQ(text.size() - text.rfind("</wardrobe><textures/></workspace>"), 34u);  // empty textures, then the end
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(count_occurrences(text, "<entity "), 4);
    std::string order;  // typeid:id of each entity
    for (size_t at = text.find("<entity typeid=\""); at != std::string::npos; at = text.find("<entity typeid=\"", at + 1)) {
        const size_t kind = at + 16, id = text.find(" id=\"", kind) + 5;
        order += text.substr(kind, text.find('"', kind) - kind) + ":" + text.substr(id, text.find('"', id) - id) + " ";
    }
    EXPECT_EQ(order, "1:0 2:1 2:2 1:3 ");
    EXPECT_NE(log_text().find("Сохраняем проект " + path + "\n"), std::string::npos);
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    EXPECT_FALSE(project_can_undo(h_));  // saving records nothing
}

TEST_F(ProjectFileTest, NumbersUseTheirFormatsAndEmbeddedTexturesTheirHexForm) {
    wardrobe_resize(h_, 1234.1, 2000, 16);
    const tess_texture oak = texture("wood/oak.bmp", 40);
    ASSERT_TRUE(texture_is_valid(oak));
    wardrobe_set_texture(h_, oak, 0.001);
    wardrobe_set_texture_bg(h_, oak, 0.001);
    const std::string path = dir_.file("numbers.wprj");
    save(path);
    const std::string text = read_file(path);

    EXPECT_NE(text.find("<wardrobe cx=\"1234.0999999999999\" cy=\"2000\""), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("<texture id=\"oak.bmp\" scale_x=\"0.001\" scale_y=\"0.001\"/>"), std::string::npos);
    // The body and the back wall use the same texture: it is written twice, each time embedded,
    // each byte low half first ('B' = 0x42 gives "24").
    const std::string element = "<texture id=\"oak.bmp\" size=\"70\" load_src=\"0\" filepath_original=\"" +
                                dir_.file("wood/oak.bmp") + "\">" + to_texture_hex({'B', 'M', 70, 0});
    EXPECT_EQ(count_occurrences(text, element), 2) << text.substr(text.find("<textures>"));
    EXPECT_EQ(attribute_names(text.substr(text.find("<textures>")), "texture"),
              (std::vector<std::string>{"id", "size", "load_src", "filepath_original"}));
    EXPECT_NE(text.find("24D464000000"), std::string::npos);

    // Read by another project the texture is registered once.
    PROJECT* other = workspace()->create_project();
    const size_t before = other->textures.count();
    load(path, other);
    EXPECT_EQ(other->textures.count(), before + 1);
    ASSERT_NE(other->wardrobe().body_texture.texture, nullptr);
    EXPECT_EQ(other->wardrobe().body_texture.texture, other->wardrobe().back_texture.texture);
    EXPECT_EQ(other->wardrobe().body_texture.texture->data, current().body_texture.texture->data);
    EXPECT_EQ(other->wardrobe().width, 1234.1);
}

TEST_F(ProjectFileTest, AFurnishedProjectReadBackIsTheSameDesign) {
    furnish();
    const std::string path = dir_.file("furnished.wprj");
    save(path);
    const std::string text = read_file(path);
    EXPECT_EQ(attribute_names(text, "wardrobe"),
              (std::vector<std::string>{"cx", "cy", "depth", "depth_door", "thickness", "sideleft_ext", "sideright_ext",
                                        "color_r", "color_g", "color_b", "color_bg_r", "color_bg_g", "color_bg_b"}));
    EXPECT_EQ(count_occurrences(text.substr(text.find("<textures>")), "<texture "), 2);  // body, door

    // Another project reads the same design and writes the same bytes again.
    PROJECT* other = workspace()->create_project();
    other->notify_window = target_.id();
    other->notify_message = 1082;
    const auto sent = [&](int code) {
        return count_occurrences(log_text(), format("сообщение 0000043A окну %08X c кодом события %d\n",
                                                    static_cast<unsigned>(target_.id()), code));
    };
    load(path, other);
    EXPECT_NE(log_text().find("Загрузка проекта завершена\n"), std::string::npos);
    EXPECT_EQ(sent(6), 1);
    EXPECT_EQ(sent(1), 1);
    expect_same_design(current(), other->wardrobe());
    EXPECT_FALSE(project_can_undo(handle_of(other)));
    EXPECT_FALSE(project_can_redo(handle_of(other)));
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);

    // Read over its own history: one state, and the texture handles given out before stay valid.
    const tess_texture handed = static_cast<tess_texture>(reinterpret_cast<intptr_t>(project_->texture_handles.at(0)));
    project_undo(h_);
    ASSERT_TRUE(project_can_redo(h_));
    load(path);
    EXPECT_FALSE(project_can_undo(h_));
    EXPECT_FALSE(project_can_redo(h_));
    EXPECT_TRUE(texture_is_valid(handed));
    expect_same_design(current(), other->wardrobe());
    EXPECT_EQ(current().project, project_);
}

// A file kept from an earlier build, with an element name and a texture path in Windows-1251 as
// the other platform wrote them, stays loadable; written again it is UTF-8 throughout.
TEST_F(ProjectFileTest, AKeptSampleWithWindows1251NamesLoads) {
    load(test_data_dir() + "projects/furnished_cp1251.wprj");
    EXPECT_NE(log_text().find("Загрузка проекта завершена\n"), std::string::npos);
    const std::map<int, int> expected = {{TESS_KIND_WALL_HORIZONTAL, 2},      {TESS_KIND_WALL_VERTICAL, 2},      {TESS_KIND_SHELF, 2},
                                         {TESS_KIND_PARTITION, 1},     {TESS_KIND_ROD_HORIZONTAL, 1},      {TESS_KIND_ROD_VERTICAL, 1},
                                         {TESS_KIND_DRAWER, 1}, {TESS_KIND_HANGER, 1},     {TESS_KIND_SHOE_HOLDER, 1},
                                         {TESS_KIND_SIDE_SHELF_LEFT, 2}, {TESS_KIND_SIDE_SHELF_RIGHT, 1}, {TESS_KIND_DOOR, 3}};
    for (const auto& [kind, count] : expected) EXPECT_EQ(wardrobe_get_entities_count(h_, kind), count) << kind;
    EXPECT_EQ(current().entities.at(9)->name, "Полка");
    ASSERT_NE(current().body_texture.texture, nullptr);
    EXPECT_EQ(current().body_texture.texture->source_path, "C:\\Текстуры\\дуб.bmp");
    EXPECT_FALSE(current().any_intersection());
    double left = 0;
    ASSERT_EQ(project_get_value_double(h_, u"wardrobe::leftside_width", &left), 1);
    EXPECT_EQ(left, 400);

    const std::string path = dir_.file("utf8.wprj");
    save(path);
    const std::string text = read_file(path);
    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_NE(text.find("name=\"Полка\""), std::string::npos);
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

TEST_F(ProjectFileTest, AnyVersionIsReadTheSameWay) {
    wardrobe_resize(h_, 2500, 1900, 18);
    const std::string path = dir_.file("v.wprj");
    save(path);
    std::string text = read_file(path);
    text.replace(text.find("version=\"1.0\""), 13, "version=\"7.3\"");
    write_file(path, text);
    project_reset(h_);
    load(path);
    double w = 0, h = 0, t = 0;
    wardrobe_get_size(h_, &w, &h, nullptr, &t);
    EXPECT_EQ(w, 2500);
    EXPECT_EQ(h, 1900);
    EXPECT_EQ(t, 18);
}

// Every file here once was, or could be, a broken project: reading it must leave the design, its
// history and the views exactly as they were, and say why in the log.
TEST_F(ProjectFileTest, ABadFileLeavesTheDesignUntouched) {
    furnish();
    project_undo(h_);  // with undo and redo states
    const int current_slot = project_->current, oldest = project_->oldest, newest = project_->newest;
    WARDROBE* shown = &current();
    const std::string saved = dir_.file("before.wprj");
    save(saved);
    const std::string before = read_file(saved);
    const size_t registered = project_->textures.count();

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(test_data_dir() + "projects/broken/"))
        files.push_back(entry.path().string());
    files.push_back(dir_.file("missing.wprj"));
    files.push_back(dir_.path());  // a folder
    // A FIFO would wait for a writer for ever; a device is no project file either.
    const std::string fifo = dir_.file("fifo.wprj");
    ASSERT_TRUE(make_fifo(fifo));
    ASSERT_TRUE(finishes_in_time([&] { load(fifo); })) << "loading a FIFO hangs";
    files.push_back(fifo);
    files.push_back("/dev/zero");
    ASSERT_GE(files.size(), 10u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const int edits = notifications(1), deselections = notifications(0);
        load(file);
        EXPECT_EQ(project_->current.load(), current_slot);
        EXPECT_EQ(project_->oldest.load(), oldest);
        EXPECT_EQ(project_->newest.load(), newest);
        EXPECT_EQ(&current(), shown);
        EXPECT_EQ(notifications(1), edits);
        EXPECT_EQ(notifications(0), deselections);
        EXPECT_EQ(project_->textures.count(), registered);
        save(saved);
        EXPECT_EQ(read_file(saved), before);
        const std::string log = log_text();
        EXPECT_TRUE(log.find("Ошибка! Файл " + file + " не загружен") != std::string::npos ||
                    log.find("Невозможно открыть файл " + file + " для чтения\n") != std::string::npos);
    }
    EXPECT_TRUE(project_can_undo(h_));
    EXPECT_TRUE(project_can_redo(h_));
}

TEST_F(ProjectFileTest, AFailingSaveLeavesTheOldFileIntact) {
    furnish();
    const std::string path = dir_.file("kept.wprj");
    save(path);
    const std::string good = read_file(path);
    ASSERT_FALSE(good.empty());

    // From here on writes beyond `limit` bytes fail (EFBIG) for every file of the process. The log
    // stays below it; the project file, with a large texture embedded, does not.
    const size_t limit = read_file(log_path_).size() + 64 * 1024;
    const std::string picture = dir_.file("large/wide.bmp");
    fs::create_directories(dir_.file("large"));
    write_file(picture, bmp(512, static_cast<int>(limit / 1536) + 1, 3));
    const std::u16string wide = utf8_to_utf16(picture);
    const tess_texture big = project_load_texture(h_, wide.c_str(), static_cast<int>(wide.size()), 0.001);
    ASSERT_TRUE(texture_is_valid(big)) << log_text();
    wardrobe_set_texture_bg(h_, big, 0.001);

    ASSERT_TRUE(with_file_size_limit(limit, [&] { save(path); }));

    EXPECT_EQ(read_file(path), good);
    EXPECT_NE(log_text().find("Невозможно открыть файл " + path + " для записи\n"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".kept.wprj"), std::string::npos) << "temporary file left";

    save(path);  // without the limit the same save succeeds
    const std::string now = read_file(path);
    EXPECT_GT(now.size(), limit);
    EXPECT_NE(now, good);
}

// A save killed half-way leaves its temporary file; the next save of that file removes such
// leftovers once they are a minute old, and nothing else: not a fresh one (a save may be running),
// not another file's, not a name of another form.
TEST_F(ProjectFileTest, ASaveRemovesOldLeftoversOfKilledSaves) {
    const std::string path = dir_.file("kept.wprj");
    struct Planted {
        const char* name;
        bool old;
        bool removed;
    };
    const Planted planted[] = {
        {".kept.wprj.4242-7-0123abcd.tmp", true, true},
        {".kept.wprj.4243-0-89efABCD.tmp", true, true},
        {".kept.wprj.4244-1-0123abcd.tmp", false, false},  // fresh
        {".other.wprj.4242-7-0123abcd.tmp", true, false},
        {".kept.wprj.4242-7-0123abcd.tmp.bak", true, false},
        {".kept.wprj.4242-7-0123abc.tmp", true, false},
        {".kept.wprj.x-7-0123abcd.tmp", true, false},
        {"kept.wprj.4242-7-0123abcd.tmp", true, false},
    };
    for (const Planted& p : planted) {
        write_file(dir_.file(p.name), "partial");
        if (!p.old) continue;
        const time_t before = std::time(nullptr) - 120;
        const utimbuf times{before, before};
        ASSERT_EQ(utime(dir_.file(p.name).c_str(), &times), 0);
    }
    save(path);
    ASSERT_NE(read_file(path).find("<workspace"), std::string::npos);
    for (const Planted& p : planted) EXPECT_EQ(fs::exists(dir_.file(p.name)), !p.removed) << p.name;
}

TEST_F(ProjectFileTest, AnUnwritableFolderIsLoggedAndCreatesNothing) {
    const std::string path = dir_.file("missing/p.wprj");
    save(path);
    EXPECT_FALSE(fs::exists(dir_.file("missing")));
    EXPECT_NE(log_text().find("Невозможно открыть файл " + path + " для записи\n"), std::string::npos);
    EXPECT_EQ(log_text().find("Сохраняем проект"), std::string::npos);
}

// A save through a symbolic link writes the file the link points to and keeps the link, also when
// that file does not exist yet; a link to where nobody may create files fails like the folder.
TEST_F(ProjectFileTest, ASaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    fs::create_directories(dir_.file("real"));
    write_file(dir_.file("real/old.wprj"), "old");
    struct Case {
        const char* what;
        std::string link, points_to, written;
    };
    const Case cases[] = {
        {"to a file", dir_.file("to_file.wprj"), dir_.file("real/old.wprj"), dir_.file("real/old.wprj")},
        {"to no file yet, relative", dir_.file("to_new.wprj"), "real/new.wprj", dir_.file("real/new.wprj")},
        {"through a second link", dir_.file("chain.wprj"), dir_.file("to_new2.wprj"), dir_.file("real/new2.wprj")},
    };
    fs::create_symlink("real/new2.wprj", dir_.file("to_new2.wprj"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.points_to, c.link);
        save(c.link);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_NE(read_file(c.written).find("<workspace"), std::string::npos);
    }
    const std::string into_proc = dir_.file("proc.wprj");
    fs::create_symlink("/proc/no-such.wprj", into_proc);
    save(into_proc);
    EXPECT_TRUE(fs::is_symlink(into_proc));
    EXPECT_NE(log_text().find("Невозможно открыть файл " + into_proc + " для записи\n"), std::string::npos);
}

}  // namespace
}  // namespace tess::test
