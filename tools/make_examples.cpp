// Writes the example designs offered under "Открыть пример" into <run dir>/Examples: finished
// wardrobes in the project file format the engine reads (the wardrobe with its carcass walls first,
// then its elements with their boxes and the boards they hang on; the engine works out the rest -
// attached-children lists, geometry, sizes in depth - when it loads the file).
//
// Usage: make_examples <run dir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kBoard = 16;       // carcass, shelves and partitions
constexpr double kDoorDepth = 100;  // the rails' room in front of the interior
constexpr double kDoorGap = 5;      // between a door and the top or bottom wall
constexpr double kDoorOverlap = 20;
constexpr double kDrawerHeight = 200;
constexpr double kRodRadius = 12.5;
constexpr int kTop = 0, kLeft = 1, kRight = 2, kBottom = 3;  // the carcass walls' ids
constexpr int kNone = -1;

struct Colour {
    float r, g, b;
};

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string channel(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(value));
    return text;
}

std::string anchor(int id) { return id == kNone ? "4294967295" : std::to_string(id); }

// A board between two uprights: its left and right edges and the ids of the uprights.
struct Span {
    double left, right;
    int leftId, rightId;
};

class Design {
public:
    Design(double width, double height, double depth, Colour body, Colour back)
        : width_(width), height_(height), depth_(depth), body_(body), back_(back) {
        const double w = width / 2, h = height / 2;
        entity(1, "wardrobe-top", -w, h, w, h - kBoard, "thickness=\"16\"");
        entity(2, "wardrobe-left", -w, h - kBoard, -w + kBoard, -h + kBoard, "thickness=\"16\"");
        entity(2, "wardrobe-right", w - kBoard, h - kBoard, w, -h + kBoard, "thickness=\"16\"");
        entity(1, "wardrobe-bottom", -w, -h + kBoard, w, -h, "thickness=\"16\"");
    }

    double innerTop() const { return height_ / 2 - kBoard; }
    double innerBottom() const { return -height_ / 2 + kBoard; }
    // The whole width between the side walls.
    Span inside() const { return {-width_ / 2 + kBoard, width_ / 2 - kBoard, kLeft, kRight}; }

    // A partition from the bottom to the top wall with its left face at x; the spans either side.
    int partition(double x) {
        return entity(4, "partition", x, innerTop(), x + kBoard, innerBottom(), "thickness=\"16\"", kNone, kTop, kNone,
                      kBottom);
    }
    static Span between(const Span& outer, double partitionX, int partitionId, bool leftSide) {
        return leftSide ? Span{outer.left, partitionX, outer.leftId, partitionId}
                        : Span{partitionX + kBoard, outer.right, partitionId, outer.rightId};
    }

    // A shelf whose top face is at y.
    int shelf(const Span& s, double y) {
        return entity(3, "shelf", s.left, y, s.right, y - kBoard, "thickness=\"16\"", s.leftId, kNone, s.rightId, kNone);
    }
    // A clothes rod with its axis at y.
    int rod(const Span& s, double y) {
        return entity(5, "rod", s.left, y + kRodRadius, s.right, y - kRodRadius, "radius=\"12.5\"", s.leftId, kNone,
                      s.rightId, kNone);
    }
    // A drawer standing on the board `standsOn` whose top face is at y.
    int drawer(const Span& s, double y, int standsOn) {
        return entity(7, "drawer", s.left, y + kDrawerHeight, s.right, y, "", s.leftId, kNone, s.rightId, standsOn);
    }

    // An open section of `shelves` shelves beside the carcass, `sectionWidth` wide.
    void section(bool left, int shelves, double sectionWidth) {
        (left ? leftSection_ : rightSection_) = sectionWidth;
        const double gap = (innerTop() - innerBottom() - shelves * kBoard) / (shelves + 1);
        const double outer = left ? -width_ / 2 - sectionWidth : width_ / 2;
        for (int i = 0; i < shelves; ++i) {
            const double bottom = innerBottom() + (i + 1) * gap + i * kBoard;
            entity(left ? 10 : 11, left ? "sshelf-left" : "sshelf-right", outer, bottom + kBoard, outer + sectionWidth,
                   bottom, "thickness=\"16\" cx=\"" + number(sectionWidth) + "\"", left ? kNone : kRight, kNone,
                   left ? kLeft : kNone, kNone);
        }
    }

    // count sliding doors laid out as the engine lays them out: equal steps across the opening,
    // each door wider by the overlap, taking turns between the front and the rear rail.
    void doors(int count, const std::vector<Colour>& colours) {
        const Span s = inside();
        const double step = (s.right - s.left) / count, doorWidth = step + kDoorOverlap;
        for (int i = 0; i < count; ++i) {
            double left = s.left + i * step;
            if (left + doorWidth > s.right) left = s.right - doorWidth;
            const Colour& c = colours[static_cast<size_t>(i) % colours.size()];
            entity(12, "Door" + std::to_string(i), left, innerTop() - kDoorGap, left + doorWidth,
                   innerBottom() + kDoorGap,
                   "line_no=\"" + std::to_string(i % 2) + "\" cx=\"" + number(doorWidth) + "\" thickness=\"" +
                       number(kDoorDepth / 2 - 10) + "\"",
                   kNone, kTop, kNone, kBottom,
                   "<geometry color_r=\"" + channel(c.r) + "\" color_g=\"" + channel(c.g) + "\" color_b=\"" +
                       channel(c.b) + "\"/>");
        }
    }

    std::string text() const {
        std::string out = "<workspace version=\"1.0\"><wardrobe cx=\"" + number(width_) + "\" cy=\"" + number(height_) +
                          "\" depth=\"" + number(depth_) + "\" depth_door=\"" + number(kDoorDepth) +
                          "\" thickness=\"16\" sideleft_ext=\"" + number(leftSection_) + "\" sideright_ext=\"" +
                          number(rightSection_) + "\" color_r=\"" + channel(body_.r) + "\" color_g=\"" +
                          channel(body_.g) + "\" color_b=\"" + channel(body_.b) + "\" color_bg_r=\"" +
                          channel(back_.r) + "\" color_bg_g=\"" + channel(back_.g) + "\" color_bg_b=\"" +
                          channel(back_.b) + "\">";
        for (const std::string& e : entities_) out += e;
        return out + "</wardrobe><textures/></workspace>";
    }

private:
    int entity(int kind, const std::string& name, double left, double top, double right, double bottom,
               const std::string& extra, int anchorLeft = kNone, int anchorTop = kNone, int anchorRight = kNone,
               int anchorBottom = kNone, const std::string& inner = {}) {
        const int id = static_cast<int>(entities_.size());
        std::string e = "<entity typeid=\"" + std::to_string(kind) + "\" id=\"" + std::to_string(id) + "\" " + extra +
                        (extra.empty() ? "" : " ") + "name=\"" + name + "\" aabb_left=\"" + number(left) +
                        "\" aabb_top=\"" + number(top) + "\" aabb_right=\"" + number(right) + "\" aabb_bottom=\"" +
                        number(bottom) + "\" anchor_left=\"" + anchor(anchorLeft) + "\" anchor_top=\"" +
                        anchor(anchorTop) + "\" anchor_right=\"" + anchor(anchorRight) + "\" anchor_bottom=\"" +
                        anchor(anchorBottom) + "\"";
        e += inner.empty() ? "/>" : ">" + inner + "</entity>";
        entities_.push_back(e);
        return id;
    }

    double width_, height_, depth_;
    Colour body_, back_;
    double leftSection_ = 0, rightSection_ = 0;
    std::vector<std::string> entities_;
};

constexpr Colour kLightOak{0.85f, 0.74f, 0.56f};
constexpr Colour kWhite{0.95f, 0.95f, 0.93f};
constexpr Colour kLightGrey{0.8f, 0.8f, 0.8f};
constexpr Colour kGraphite{0.33f, 0.34f, 0.36f};
constexpr Colour kMirror{0.76f, 0.82f, 0.86f};
constexpr Colour kWalnut{0.45f, 0.31f, 0.22f};
constexpr Colour kSand{0.87f, 0.82f, 0.72f};

// A hallway: coats on a rod at the left, shelves and two drawers for shoes and hats at the right.
Design hallway() {
    Design d(1800, 2400, 450, kLightOak, kLightGrey);
    const Span all = d.inside();
    const double x = -100;
    const int p = d.partition(x);
    const Span coats = Design::between(all, x, p, true), shelves = Design::between(all, x, p, false);
    d.shelf(coats, 800);
    d.rod(coats, 680);
    // Two drawers, each on a board of its own.
    const double bottom = d.innerBottom();
    d.drawer(shelves, bottom, kBottom);
    const double shelfTop = bottom + kDrawerHeight + kBoard + 10;
    const int onDrawer = d.shelf(shelves, shelfTop);
    d.drawer(shelves, shelfTop, onDrawer);
    for (double y : {-100.0, 300.0, 700.0}) d.shelf(shelves, y);
    d.doors(2, {kGraphite, kLightOak});
    return d;
}

// A bedroom wardrobe with three mirror doors: long clothes in the middle, shelves either side.
Design bedroom() {
    Design d(2700, 2500, 600, kWhite, kWhite);
    const Span all = d.inside();
    const double x1 = -450, x2 = 450;
    const int p1 = d.partition(x1);
    const Span left = Design::between(all, x1, p1, true), rest = Design::between(all, x1, p1, false);
    const int p2 = d.partition(x2);
    const Span middle = Design::between(rest, x2, p2, true), right = Design::between(rest, x2, p2, false);
    for (double y : {-600.0, -150.0, 300.0, 750.0}) d.shelf(left, y);
    d.shelf(middle, 850);
    d.rod(middle, 730);
    d.shelf(right, 850);
    d.rod(right, 730);
    d.shelf(right, -350);
    d.drawer(right, d.innerBottom(), kBottom);
    d.doors(3, {kMirror});
    return d;
}

// A narrow niche between two walls: shelves and a short rod, two doors.
Design niche() {
    Design d(1000, 2300, 500, kSand, kLightGrey);
    const Span all = d.inside();
    d.shelf(all, 800);
    d.rod(all, 680);
    for (double y : {-200.0, -600.0}) d.shelf(all, y);
    d.doors(2, {kSand, kGraphite});
    return d;
}

// A wardrobe with open shelf sections on both sides.
Design withSections() {
    Design d(2000, 2400, 600, kWalnut, kSand);
    const Span all = d.inside();
    const double x = 0;
    const int p = d.partition(x);
    const Span left = Design::between(all, x, p, true), right = Design::between(all, x, p, false);
    d.shelf(left, 850);
    d.rod(left, 730);
    for (double y : {-500.0, 0.0, 450.0, 850.0}) d.shelf(right, y);
    d.drawer(right, d.innerBottom(), kBottom);
    d.section(true, 5, 350);
    d.section(false, 5, 350);
    d.doors(2, {kSand});
    return d;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: make_examples <run dir>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Examples";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "make_examples: cannot create " << folder << ": " << error.message() << "\n";
        return 1;
    }
    const std::pair<const char*, Design> examples[] = {
        {"hallway.wprj", hallway()},
        {"bedroom_mirrors.wprj", bedroom()},
        {"niche.wprj", niche()},
        {"side_sections.wprj", withSections()},
    };
    for (const auto& [name, design] : examples) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << design.text();
        if (!out) {
            std::cerr << "make_examples: cannot write " << (folder / name) << "\n";
            return 1;
        }
    }
    return 0;
}
