// The sheet optimiser on two-dimensional bin-packing instances: bins used against the lower bound
// and the published results, per class and item count, with the time per instance. Items may turn,
// no kerf, no trim, guillotine cuts of any depth. Every layout is checked before it is counted.
//
//   build/bench/sheet_bench [instances file] [--budget N] [--seconds S]
//   build/bench/sheet_bench --wardrobes [run directory]
//
// The instances file holds one instance a line, `name;different_items;bin_width;bin_height;w,h[,count];…`,
// names `clCC_NNN_II`. Published sums per group are read from a README.md beside it (a table with a
// `| class | 20 | 40 | … |` header), when there is one.
//
// --wardrobes builds five wardrobes of different sizes through the engine (under an X server:
// xvfb-run) and lays their cut lists out as the "Раскрой" dialog does by default: sheets per board
// against the lower bound, use and time.
#include "core/EngineBinding.h"
#include "cutlist/CutList.h"
#include "sheetlayout/SheetLayoutCheck.h"
#include "sheetlayout/SheetLayoutPlan.h"
#include "sheetlayout/SheetOptimiser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// group gathers the instances of one class and item count into a single summary row.
struct Instance {
    std::string name;
    std::string group;  // class and item count, "cl01 020"
    SheetLayoutRequest request;
};

// Built on getline, so empty fields between separators are kept, a trailing separator adds no
// empty last field, and empty text gives no parts. For example, "a;;b;" gives {"a", "", "b"}.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

// A line needs at least a name, the item count, the bin width, the bin height and one item field.
// fields[1] is never read. The function returns false when there are too few fields or an item has
// fewer than two numbers. std::stoi throws on text that is not a number, and main does not catch
// it.
bool parse(const std::string& line, Instance& instance) {
    const std::vector<std::string> fields = split(line, ';');
    if (fields.size() < 5) return false;
    instance.name = fields[0];
    const std::vector<std::string> name = split(fields[0], '_');
    // A name such as "cl01_020_03" gives the group "cl01 020", the same form as publishedSums
    // keys. A name with no underscore forms its own group.
    instance.group = name.size() >= 2 ? name[0] + " " + name[1] : fields[0];
    SheetLayoutRequest& request = instance.request;
    // The request holds a single stock entry of bin width by bin height.
    request.stock = {{std::stoi(fields[2]), std::stoi(fields[3]), -1, false}};
    request.stages = 0;
    for (size_t i = 4; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        const std::vector<std::string> numbers = split(fields[i], ',');
        if (numbers.size() < 2) return false;
        SheetPiece piece;
        // Ids follow field position from 1, so a skipped empty field leaves a gap in the ids.
        piece.id = int(i - 3);
        piece.length = std::stoi(numbers[0]);
        piece.width = std::stoi(numbers[1]);
        // The count is optional and defaults to 1.
        piece.quantity = numbers.size() > 2 ? std::stoi(numbers[2]) : 1;
        piece.mayRotate = true;
        request.pieces.push_back(piece);
    }
    return true;
}

// "| 1 | 66 | 128 | … |" rows under a "| class | 20 | 40 | … |" header: group "cl01 020" → sum.
std::map<std::string, int> publishedSums(const std::string& instancesFile) {
    std::map<std::string, int> sums;
    // README.md is looked for in the instances file's directory, or in the current directory when
    // the path has no slash. If it is missing, the map comes back empty and main prints "-" for
    // every group.
    const size_t slash = instancesFile.find_last_of('/');
    std::ifstream readme((slash == std::string::npos ? std::string() : instancesFile.substr(0, slash + 1)) +
                         "README.md");
    std::vector<std::string> counts;
    std::string line;
    while (std::getline(readme, line)) {
        // A line that starts with '|' splits into an empty first cell, so cells[1] holds the first
        // table column. A cell of only spaces is emptied by the two erases.
        std::vector<std::string> cells = split(line, '|');
        for (std::string& cell : cells) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
        }
        if (cells.size() < 3) continue;
        if (cells[1] == "class") {
            // A header row replaces counts with its remaining cells: "| class | 20 | 40 |" gives
            // {"20", "40"}. Later data rows are paired with these by position.
            counts.assign(cells.begin() + 2, cells.end());
            continue;
        }
        // Rows before any header, and rows whose first cell does not start with a digit, such as a
        // "|---|" separator, are skipped.
        if (counts.empty() || cells[1].empty() || !std::isdigit(static_cast<unsigned char>(cells[1][0]))) continue;
        char group[32];
        for (size_t i = 2; i < cells.size() && i - 2 < counts.size(); ++i) {
            if (cells[i].empty()) continue;
            // The row "| 1 | 66 | 128 |" under counts {20, 40} gives "cl01 020" → 66 and "cl01
            // 040" → 128. An empty cell adds no entry, and a repeated group takes the later value.
            std::snprintf(group, sizeof group, "cl%02d %03d", std::stoi(cells[1]), std::stoi(counts[i - 2]));
            sums[group] = std::stoi(cells[i]);
        }
    }
    return sums;
}

// Sums over a group's instances: bins, lower bounds and seconds (for the mean), plus the slowest
// single instance.
struct Group {
    int instances = 0;
    int bins = 0;
    int lowerBound = 0;
    double seconds = 0;
    double worst = 0;
};

// A carcass of width × height × depth with 16 mm walls, as a project file.
QString carcassFile(int width, int height, int depth) {
    // The carcass is centred on the origin, spanning x from -w to w and y from -h to h, with 16 mm
    // walls.
    const double w = width / 2.0;
    const double h = height / 2.0;
    auto wall = [](int kind, int id, const char* name, double l, double t, double r, double b) {
        return QStringLiteral("<entity typeid=\"%1\" id=\"%2\" name=\"%3\" thickness=\"16\" aabb_left=\"%4\" "
                              "aabb_top=\"%5\" aabb_right=\"%6\" aabb_bottom=\"%7\" anchor_left=\"4294967295\" "
                              "anchor_top=\"4294967295\" anchor_right=\"4294967295\" anchor_bottom=\"4294967295\"/>\n")
            .arg(kind).arg(id).arg(QLatin1String(name)).arg(l).arg(t).arg(r).arg(b);
    };
    QString entities;
    // Top and bottom span the full width, and the sides fit between them from h - 16 down to -h +
    // 16, so no two walls overlap. For width 1200 and height 2200, the top runs from (-600, 1100)
    // to (600, 1084).
    entities += wall(TESS_KIND_WALL_HORIZONTAL, 0, "wardrobe-top", -w, h, w, h - 16);
    entities += wall(TESS_KIND_WALL_VERTICAL, 1, "wardrobe-left", -w, h - 16, -w + 16, -h + 16);
    entities += wall(TESS_KIND_WALL_VERTICAL, 2, "wardrobe-right", w - 16, h - 16, w, -h + 16);
    entities += wall(TESS_KIND_WALL_HORIZONTAL, 3, "wardrobe-bottom", -w, -h + 16, w, -h);
    return QStringLiteral("<workspace version=\"1.0\"><wardrobe cx=\"%1\" cy=\"%2\" depth=\"%3\" depth_door=\"100\" "
                          "thickness=\"16\" sideleft_ext=\"0\" sideright_ext=\"0\" color_r=\"0.5\" color_g=\"0.5\" "
                          "color_b=\"0.5\" color_bg_r=\"0.8\" color_bg_g=\"0.8\" color_bg_b=\"0.8\">\n%4</wardrobe></workspace>")
        .arg(width).arg(height).arg(depth).arg(entities);
}

int wardrobes(int argc, char* argv[], const QString& runDirectory) {
    QCoreApplication app(argc, argv);
    EngineBinding engine;
    // A failed load prints the engine's message and returns 1 before any wardrobe is built.
    if (!engine.load(runDirectory)) {
        std::fprintf(stderr, "sheet_bench: %s\n", qPrintable(engine.failureMessage()));
        return 1;
    }
    struct Wardrobe {
        int width, height, depth, left, right, doors;
    };
    // Each entry gives width, height, depth, the left and right side extension counts (0 for none)
    // and the door count.
    const Wardrobe sizes[] = {{1200, 2200, 450, 0, 0, 2}, {1800, 2400, 600, 4, 0, 2}, {2400, 2600, 600, 4, 3, 3},
                              {2700, 2400, 650, 5, 5, 3}, {2750, 2700, 700, 6, 6, 4}};
    QTemporaryDir folder;
    int faults = 0;
    std::printf("%-22s %6s %-26s %6s %6s %7s %9s\n", "wardrobe", "parts", "board", "sheets", "lower", "use %",
                "seconds");
    for (const Wardrobe& w : sizes) {
        // Files are named by width, which differs across the five sizes. They live in the
        // temporary directory, which is removed when folder goes out of scope.
        const QString path = folder.filePath(QStringLiteral("%1.wprj").arg(w.width));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(carcassFile(w.width, w.height, w.depth).toUtf8());
        file.close();
        const tess_project project = engine->workspace_create_project();
        engine->project_load_wardrobe(project, EngineBinding::utf16(path));
        if (w.left) engine->wardrobe_create_leftside_ext(project, w.left, 400, 16);
        if (w.right) engine->wardrobe_create_rightside_ext(project, w.right, 400, 16);
        // The doors are split as doors / 2 and the rest, so 3 doors become 1 and 2.
        engine->wardrobe_create_doors(project, w.doors / 2, w.doors - w.doors / 2);
        const CutList list = CutList::fromEngine(engine, project);
        SheetStockList stock = SheetStockList::defaults();
        QVector<MaterialSheets> groups = SheetLayoutPlan::prepare(list, stock, SheetLayoutOptions{});
        // Only solve is timed; building the cut list and prepare fall outside the measured span.
        const auto start = std::chrono::steady_clock::now();
        SheetLayoutPlan::solve(groups);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char name[64];
        std::snprintf(name, sizeof name, "%d x %d x %d", w.width, w.height, w.depth);
        int parts = 0;
        for (const CutListPanel& panel : list.panels()) parts += panel.quantity;
        bool first = true;
        for (const MaterialSheets& group : groups) {
            // Each group's layout is checked against its own request. A fault is reported and
            // counted, but the row is still printed.
            const std::string fault = SheetLayoutCheck::fault(group.request, group.layout);
            if (!fault.empty()) {
                std::fprintf(stderr, "%s: %s\n", name, fault.c_str());
                ++faults;
            }
            // When pieces are left unplaced, their count is added to the board label as "(N too
            // long)".
            const QString board = QStringLiteral("%1 %2 mm%3")
                                      .arg(group.material)
                                      .arg(group.thickness)
                                      .arg(group.layout.unplaced.empty()
                                               ? QString()
                                               : QStringLiteral(" (%1 too long)").arg(group.layout.unplaced.size()));
            // The wardrobe's name, part count and solve time appear only on its first board row.
            std::printf("%-22s %6s %-26s %6d %6d %7.1f %9s\n", first ? name : "",
                        first ? std::to_string(parts).c_str() : "", qPrintable(board), group.sheets(),
                        group.layout.lowerBound, group.use() * 100,
                        first ? QString::number(took, 'f', 3).toUtf8().constData() : "");
            first = false;
        }
    }
    // A workshop's batch: the largest wardrobe's panels thirteen times over, about 300 parts, laid out
    // with the dialog's default budget on one core.
    {
        const tess_project project = engine->workspace_create_project();
        const QString path = folder.filePath(QStringLiteral("batch.wprj"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(carcassFile(2750, 2700, 700).toUtf8());
        file.close();
        engine->project_load_wardrobe(project, EngineBinding::utf16(path));
        engine->wardrobe_create_leftside_ext(project, 6, 400, 16);
        engine->wardrobe_create_rightside_ext(project, 6, 400, 16);
        engine->wardrobe_create_doors(project, 2, 2);
        const CutList list = CutList::fromEngine(engine, project);
        QVector<CutListPanel> panels = list.panels();
        int parts = 0;
        for (CutListPanel& panel : panels) {
            // Every panel's quantity is multiplied by 13. This copy of the panels goes straight to
            // prepare, so list itself is left unchanged.
            panel.quantity *= 13;
            parts += panel.quantity;
        }
        QVector<MaterialSheets> groups =
            SheetLayoutPlan::prepare(panels, SheetStockList::defaults(), SheetLayoutOptions{});
        const auto start = std::chrono::steady_clock::now();
        SheetLayoutPlan::solve(groups);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int sheets = 0;
        int lower = 0;
        for (const MaterialSheets& group : groups) {
            // Batch faults are counted without a message; any fault from either part makes the
            // return value 1.
            if (!SheetLayoutCheck::fault(group.request, group.layout).empty()) ++faults;
            sheets += group.sheets();
            lower += group.layout.lowerBound;
        }
        std::printf("batch of %d parts: sheets %d, lower bound %d, %.3f s\n", parts, sheets, lower, took);
    }
    engine.unload();
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // --wardrobes is recognised only as the first argument. The run directory is the optional
    // second argument, with the compiled-in default otherwise.
    if (argc >= 2 && std::string(argv[1]) == "--wardrobes")
        return wardrobes(argc, argv, argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(MORVANE_RUN_DIR));
    std::string file = MORVANE_CUTTING_DATA "/class.txt";
    int budget = 20000;
    double seconds = 0.85;
    // Any argument other than --budget or --seconds with a value becomes the instances file, and
    // the last one wins. A trailing --budget with no value is therefore taken as the file name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget" && i + 1 < argc) budget = std::stoi(argv[++i]);
        else if (arg == "--seconds" && i + 1 < argc) seconds = std::stod(argv[++i]);
        else file = arg;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "sheet_bench: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::map<std::string, int> published = publishedSums(file);
    std::map<std::string, Group> groups;
    std::vector<std::string> order;
    std::string line;
    int faults = 0;
    std::printf("%-10s %6s %6s %9s %7s %9s %9s\n", "group", "bins", "lower", "published", "ratio", "mean s", "worst s");
    while (std::getline(in, line)) {
        // A trailing '\r' is removed so that files with CRLF line ends parse the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Instance instance;
        // Empty lines and lines parse rejects are skipped without a message.
        if (line.empty() || !parse(line, instance)) continue;
        // Every instance gets the same search budget and time limit: 20000 and 0.85 s unless set
        // on the command line.
        instance.request.searchBudget = budget;
        instance.request.timeLimitSeconds = seconds;
        const auto start = std::chrono::steady_clock::now();
        const SheetLayout layout = SheetOptimiser::optimise(instance.request);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string fault = SheetLayoutCheck::fault(instance.request, layout);
        if (!fault.empty()) {
            std::fprintf(stderr, "%s: %s\n", instance.name.c_str(), fault.c_str());
            ++faults;
        }
        // order keeps groups in the order they first appear; the map alone would print them sorted
        // by name.
        if (!groups.count(instance.group)) order.push_back(instance.group);
        Group& group = groups[instance.group];
        ++group.instances;
        group.bins += int(layout.sheets.size());
        // The lower bound comes from a separate call outside the timed span, so it does not add to
        // the instance's seconds.
        group.lowerBound += SheetOptimiser::lowerBound(instance.request, 0);
        group.seconds += took;
        group.worst = std::max(group.worst, took);
    }
    int bins = 0;
    int lower = 0;
    int publishedTotal = 0;
    // The published total and its ratio are printed only when at least one group exists and every
    // group had a published sum; otherwise dashes are printed.
    bool allPublished = !order.empty();
    double worst = 0;
    for (const std::string& name : order) {
        const Group& group = groups[name];
        bins += group.bins;
        lower += group.lowerBound;
        worst = std::max(worst, group.worst);
        const auto found = published.find(name);
        if (found == published.end()) {
            allPublished = false;
            std::printf("%-10s %6d %6d %9s %7s %9.3f %9.3f\n", name.c_str(), group.bins, group.lowerBound, "-", "-",
                        group.seconds / group.instances, group.worst);
        } else {
            publishedTotal += found->second;
            // The ratio is bins over the published sum, so 1.050 means 5 % more bins than
            // published.
            std::printf("%-10s %6d %6d %9d %7.3f %9.3f %9.3f\n", name.c_str(), group.bins, group.lowerBound,
                        found->second, double(group.bins) / found->second, group.seconds / group.instances,
                        group.worst);
        }
    }
    if (allPublished)
        std::printf("total: bins %d, lower bound %d, published %d, ratio %.4f, worst instance %.3f s\n", bins, lower,
                    publishedTotal, double(bins) / publishedTotal, worst);
    else
        std::printf("total: bins %d, lower bound %d, published -, ratio -, worst instance %.3f s\n", bins, lower, worst);
    if (faults) std::printf("%d layouts failed the check\n", faults);
    return faults ? 1 : 0;
}
