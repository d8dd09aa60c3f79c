// The sheet optimiser on two-dimensional bin-packing instances: bins used against the lower bound
// and the published results, per class and item count, with the time per instance. Items may turn,
// no kerf, no trim, guillotine cuts of any depth. Every layout is checked before it is counted.
//
//   build/bench/sheet_bench [instances file] [--budget N] [--seconds S]
//
// The instances file holds one instance a line, `name;different_items;bin_width;bin_height;w,h[,count];…`,
// names `clCC_NNN_II`. Published sums per group are read from a README.md beside it (a table with a
// `| class | 20 | 40 | … |` header), when there is one.
#include "sheetlayout/SheetLayoutCheck.h"
#include "sheetlayout/SheetOptimiser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Instance {
    std::string name;
    std::string group;  // class and item count, "cl01 020"
    SheetLayoutRequest request;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

bool parse(const std::string& line, Instance& instance) {
    const std::vector<std::string> fields = split(line, ';');
    if (fields.size() < 5) return false;
    instance.name = fields[0];
    const std::vector<std::string> name = split(fields[0], '_');
    instance.group = name.size() >= 2 ? name[0] + " " + name[1] : fields[0];
    SheetLayoutRequest& request = instance.request;
    request.stock = {{std::stoi(fields[2]), std::stoi(fields[3]), -1, false}};
    request.stages = 0;
    for (size_t i = 4; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        const std::vector<std::string> numbers = split(fields[i], ',');
        if (numbers.size() < 2) return false;
        SheetPiece piece;
        piece.id = int(i - 3);
        piece.length = std::stoi(numbers[0]);
        piece.width = std::stoi(numbers[1]);
        piece.quantity = numbers.size() > 2 ? std::stoi(numbers[2]) : 1;
        piece.mayRotate = true;
        request.pieces.push_back(piece);
    }
    return true;
}

// "| 1 | 66 | 128 | … |" rows under a "| class | 20 | 40 | … |" header: group "cl01 020" → sum.
std::map<std::string, int> publishedSums(const std::string& instancesFile) {
    std::map<std::string, int> sums;
    const size_t slash = instancesFile.find_last_of('/');
    std::ifstream readme((slash == std::string::npos ? std::string() : instancesFile.substr(0, slash + 1)) +
                         "README.md");
    std::vector<std::string> counts;
    std::string line;
    while (std::getline(readme, line)) {
        std::vector<std::string> cells = split(line, '|');
        for (std::string& cell : cells) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
        }
        if (cells.size() < 3) continue;
        if (cells[1] == "class") {
            counts.assign(cells.begin() + 2, cells.end());
            continue;
        }
        if (counts.empty() || cells[1].empty() || !std::isdigit(static_cast<unsigned char>(cells[1][0]))) continue;
        char group[32];
        for (size_t i = 2; i < cells.size() && i - 2 < counts.size(); ++i) {
            if (cells[i].empty()) continue;
            std::snprintf(group, sizeof group, "cl%02d %03d", std::stoi(cells[1]), std::stoi(counts[i - 2]));
            sums[group] = std::stoi(cells[i]);
        }
    }
    return sums;
}

struct Group {
    int instances = 0;
    int bins = 0;
    int lowerBound = 0;
    double seconds = 0;
    double worst = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    std::string file = MORVANE_CUTTING_DATA "/class.txt";
    int budget = 20000;
    double seconds = 0.9;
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Instance instance;
        if (line.empty() || !parse(line, instance)) continue;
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
        if (!groups.count(instance.group)) order.push_back(instance.group);
        Group& group = groups[instance.group];
        ++group.instances;
        group.bins += int(layout.sheets.size());
        group.lowerBound += SheetOptimiser::lowerBound(instance.request, 0);
        group.seconds += took;
        group.worst = std::max(group.worst, took);
    }
    int bins = 0;
    int lower = 0;
    int publishedTotal = 0;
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
