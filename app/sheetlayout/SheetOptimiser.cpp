// The sheet optimiser: a greedy start and a seeded search over piece orders.
#include "sheetlayout/SheetOptimiser.h"

#include "sheetlayout/GuillotineSheet.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdint>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
using FitRule = GuillotineSheet::FitRule;
using SplitRule = GuillotineSheet::SplitRule;

// One copy of a piece.
struct Item {
    // The caller's piece id; the index of the item itself is what the search works with.
    int piece;
    int length;
    int width;
    bool mayRotate;
    std::int64_t area;
};

// One way to place pieces on open sheets; allRules gives all twelve of them.
struct Rules {
    FitRule fit = FitRule::Area;
    SplitRule split = SplitRule::LargerRest;
    bool firstFit = false;  // the first open sheet with room, else the best room on any sheet
};

// The result of one decode, with the order, the turns and the rules that produced it, so the
// search can change them and decode again.
struct Solution {
    std::vector<GuillotineSheet> sheets;
    std::vector<int> unplaced;
    std::vector<int> order;
    // Empty means every item is tried in each way its piece allows.
    std::vector<signed char> turns;  // per item: GuillotineSheet::Turns, the ways it is tried
    Rules rules;
    std::int64_t stockArea = 0;
    double concentration = 0;  // the sum of the squared uses: higher when the leftover is gathered

    // Fewer unplaced items win first, then less stock area, then the more gathered leftover. The
    // small margin keeps rounding noise from counting as a gain. Example: four equal sheets used
    // 0.9, 0.9, 0.9 and 0.3 give 2.52, while four at 0.75 give 2.25, so the first is better.
    bool better(const Solution& other) const {
        if (unplaced.size() != other.unplaced.size()) return unplaced.size() < other.unplaced.size();
        if (stockArea != other.stockArea) return stockArea < other.stockArea;
        return concentration > other.concentration + 1e-12;
    }
    // The sheet with the least use, the later one of equals.
    int weakest() const {
        int index = -1;
        // The index stays -1 only when there are no sheets; emptyWeakest calls this only when
        // there are more than one.
        double least = 2;
        for (size_t i = 0; i < sheets.size(); ++i) {
            const double use = double(sheets[i].usedArea()) / double(sheets[i].sheetArea());
            // Using <= rather than < lets a later sheet of equal use replace the earlier one.
            if (use <= least) {
                least = use;
                index = int(i);
            }
        }
        return index;
    }
};

class Search final {
public:
    Search(const SheetLayoutRequest& request, std::vector<Item> items)
        : request_(request), items_(std::move(items)) {}

    const std::vector<Item>& items() const { return items_; }

    // Each item in turn goes on the best open sheet, else on a newly opened sheet, else it is left
    // unplaced. Then the weakest sheet is emptied where possible, and the stock area and
    // concentration are summed over the sheets that remain.
    Solution decode(const std::vector<int>& order, const std::vector<signed char>& turns, const Rules& rules) const {
        Solution solution;
        solution.order = order;
        solution.turns = turns;
        solution.rules = rules;
        // Sheets opened so far for each stock entry, checked against the entries that have a
        // limited count.
        std::vector<int> used(request_.stock.size(), 0);
        for (const int item : order) {
            const int either = items_[size_t(item)].mayRotate ? GuillotineSheet::Either : GuillotineSheet::AsGiven;
            // A pinned turn is masked with what the piece allows; when the mask leaves nothing,
            // the piece's own freedom is used.
            const int preferred = turns.empty() ? either : (turns[size_t(item)] & either ? turns[size_t(item)] & either : either);
            if (placeOnOpen(solution.sheets, item, rules, preferred)) continue;
            if (openSheet(solution.sheets, used, item, preferred)) continue;
            // A pinned turn that fits on no new sheet gets one more try with full freedom, on new
            // sheets only, before the item counts as unplaced.
            if (preferred != either && openSheet(solution.sheets, used, item, either)) continue;
            solution.unplaced.push_back(item);
        }
        emptyWeakest(solution);
        for (const GuillotineSheet& sheet : solution.sheets) {
            solution.stockArea += sheet.sheetArea();
            const double use = double(sheet.usedArea()) / double(sheet.sheetArea());
            solution.concentration += use * use;
        }
        return solution;
    }

private:
    // Takes the fit that is best by Fit::better across every open sheet, or stops at the first
    // sheet with room when firstFit is set.
    bool placeOnOpen(std::vector<GuillotineSheet>& sheets, int index, const Rules& rules, int turns) const {
        const Item& item = items_[size_t(index)];
        GuillotineSheet::Fit best;
        int bestSheet = -1;
        for (size_t s = 0; s < sheets.size(); ++s) {
            const GuillotineSheet::Fit fit =
                sheets[s].bestFit(item.length, item.width, turns, rules.fit, rules.split);
            if (fit.leaf < 0) continue;
            if (fit.better(best)) {
                best = fit;
                bestSheet = int(s);
            }
            // Sheets with no room were skipped above, so this break comes only after a sheet that
            // fits.
            if (rules.firstFit) break;
        }
        if (bestSheet < 0) return false;
        sheets[size_t(bestSheet)].place(best, item.piece, index, item.length, item.width);
        return true;
    }

    // The stock is tried in the order of the request, and the first entry with sheets left and
    // room for the item is opened. New sheets always use the area and larger-rest rules, whatever
    // the rules of the solution.
    bool openSheet(std::vector<GuillotineSheet>& sheets, std::vector<int>& used, int index, int turns) const {
        const Item& item = items_[size_t(index)];
        for (size_t s = 0; s < request_.stock.size(); ++s) {
            const SheetStock& stock = request_.stock[s];
            // A negative count has no limit.
            if (stock.count >= 0 && used[s] >= stock.count) continue;
            GuillotineSheet sheet(int(s), stock.length, stock.width, request_);
            const GuillotineSheet::Fit fit =
                sheet.bestFit(item.length, item.width, turns, FitRule::Area, SplitRule::LargerRest);
            if (fit.leaf < 0) continue;
            sheet.place(fit, item.piece, index, item.length, item.width);
            sheets.push_back(std::move(sheet));
            ++used[s];
            return true;
        }
        return false;
    }

    // Moves every piece of the emptiest sheet onto the others while they take them all. Only the
    // sheets that take a piece are copied for the trial.
    void emptyWeakest(Solution& solution) const {
        // Repeats until one sheet is left or some piece of the weakest sheet finds no other home.
        // Pieces are moved largest first.
        while (solution.sheets.size() > 1) {
            const size_t weakest = size_t(solution.weakest());
            std::vector<int> moved = solution.sheets[weakest].items();
            std::stable_sort(moved.begin(), moved.end(),
                             [this](int a, int b) { return items_[size_t(a)].area > items_[size_t(b)].area; });
            // Copies are made only for the sheets that take a piece, so a failed attempt leaves
            // the solution's sheets untouched.
            std::vector<std::optional<GuillotineSheet>> trial(solution.sheets.size());
            for (const int index : moved) {
                const Item& item = items_[size_t(index)];
                const int turns = item.mayRotate ? GuillotineSheet::Either : GuillotineSheet::AsGiven;
                GuillotineSheet::Fit best;
                // Still equal to weakest afterwards means no other sheet has room.
                size_t bestSheet = weakest;
                for (size_t s = 0; s < solution.sheets.size(); ++s) {
                    if (s == weakest) continue;
                    const GuillotineSheet& sheet = trial[s] ? *trial[s] : solution.sheets[s];
                    const GuillotineSheet::Fit fit =
                        sheet.bestFit(item.length, item.width, turns, solution.rules.fit, solution.rules.split);
                    if (fit.leaf >= 0 && fit.better(best)) {
                        best = fit;
                        bestSheet = s;
                    }
                }
                // Returning drops every trial copy, so the solution keeps the sheets it had before
                // this round.
                if (bestSheet == weakest) return;
                if (!trial[bestSheet]) trial[bestSheet] = solution.sheets[bestSheet];
                trial[bestSheet]->place(best, item.piece, index, item.length, item.width);
            }
            for (size_t s = 0; s < trial.size(); ++s) {
                // The trial slots share the sheets' indices, so the copies are put back before the
                // weakest sheet is erased and the indices shift.
                if (trial[s]) solution.sheets[s] = std::move(*trial[s]);
            }
            solution.sheets.erase(solution.sheets.begin() + std::ptrdiff_t(weakest));
        }
    }

    const SheetLayoutRequest& request_;
    std::vector<Item> items_;
};

// Six start orders, each sorted largest key first. The stable sort keeps tied items in their index
// order, so copies of one piece stay together. Two sides are packed as major * 100000 + minor,
// which sorts by the major side and then the minor one while the minor side stays below 100000.
// Example: 2000 by 600 gives 200000600.
std::vector<std::vector<int>> startOrders(const std::vector<Item>& items) {
    using Key = std::function<std::int64_t(const Item&)>;
    const std::vector<Key> keys = {
        [](const Item& i) { return i.area; },
        [](const Item& i) { return std::int64_t(std::max(i.length, i.width)) * 100000 + std::min(i.length, i.width); },
        [](const Item& i) { return std::int64_t(i.length) + i.width; },
        [](const Item& i) { return std::int64_t(i.length) * 100000 + i.width; },
        [](const Item& i) { return std::int64_t(i.width) * 100000 + i.length; },
        [](const Item& i) { return std::int64_t(std::min(i.length, i.width)) * 100000 + std::max(i.length, i.width); },
    };
    std::vector<std::vector<int>> orders;
    for (const Key& key : keys) {
        std::vector<int> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return key(items[size_t(a)]) > key(items[size_t(b)]); });
        orders.push_back(std::move(order));
    }
    return orders;
}

// Two choices of sheet, three fit rules and two split rules make 12 rules, all the best-room ones
// first; with the six start orders this is 72 greedy decodes.
std::vector<Rules> allRules() {
    std::vector<Rules> rules;
    for (const bool firstFit : {false, true}) {
        for (const FitRule fit : {FitRule::Area, FitRule::ShortSide, FitRule::LongSide}) {
            for (const SplitRule split : {SplitRule::LargerRest, SplitRule::EvenRests})
                rules.push_back({fit, split, firstFit});
        }
    }
    return rules;
}

}  // namespace

// The trim comes off both edges, and pieces that fit neither way round are left out. A piece
// counts as large when, in every way it fits, it is more than half the usable length and more than
// half the width, so no two of them can share a sheet. Example: on 2400 by 1200 usable, a fixed
// 1300 by 700 piece is large.
int SheetOptimiser::lowerBound(const SheetLayoutRequest& request, int stock) {
    const SheetStock& sheet = request.stock[size_t(stock)];
    const std::int64_t length = sheet.length - 2 * request.trim;
    const std::int64_t width = sheet.width - 2 * request.trim;
    if (length <= 0 || width <= 0) return 0;
    std::int64_t area = 0;
    int large = 0;
    for (const SheetPiece& piece : request.pieces) {
        const bool fits = piece.length <= length && piece.width <= width;
        const bool fitsTurned = piece.mayRotate && piece.width <= length && piece.length <= width;
        if (!fits && !fitsTurned) continue;
        area += std::int64_t(piece.length) * piece.width * piece.quantity;
        const bool bigAsIs = !fits || (2 * piece.length > length && 2 * piece.width > width);
        const bool bigTurned = !fitsTurned || (2 * piece.width > length && 2 * piece.length > width);
        if (bigAsIs && bigTurned) large += piece.quantity;
    }
    const std::int64_t sheetArea = length * width;
    // Ceiling division: pieces of 5,000,000 on sheets of 2,880,000 give 7,879,999 / 2,880,000 = 2.
    return std::max(large, int((area + sheetArea - 1) / sheetArea));
}

SheetLayout SheetOptimiser::optimise(const SheetLayoutRequest& request, const std::atomic<bool>* cancel,
                                     const Progress& progress) {
    SheetLayout layout;
    std::vector<Item> items;
    // One item per copy, so a piece of quantity 3 becomes three items the search can place
    // separately.
    for (const SheetPiece& piece : request.pieces) {
        for (int copy = 0; copy < piece.quantity; ++copy)
            items.push_back({piece.id, piece.length, piece.width, piece.mayRotate,
                             std::int64_t(piece.length) * piece.width});
    }
    // With nothing to place or no stock, every copy is reported unplaced and no search runs.
    if (items.empty() || request.stock.empty()) {
        for (const Item& item : items) layout.unplaced.push_back(item.piece);
        return layout;
    }
    // The bound is only used for a single stock size without limit, where it can end the search
    // early.
    const bool oneSize = request.stock.size() == 1 && request.stock[0].count < 0;
    layout.lowerBound = oneSize ? lowerBound(request, 0) : 0;

    const Search search(request, items);
    const Clock::time_point start = Clock::now();
    const std::vector<std::vector<int>> orders = startOrders(items);
    const std::vector<Rules> rules = allRules();
    // Greedy decodes plus the search budget; with the default budget this is 72 + 3000 = 3072.
    const int total = int(orders.size() * rules.size()) + std::max(0, request.searchBudget);
    int decoded = 0;
    // Stops on a cancel, which is recorded in the layout, on reaching the lower bound with
    // everything placed, or past the time limit. Otherwise it reports progress every 32 decodes.
    auto stop = [&](const Solution& best) {
        if (cancel && cancel->load()) {
            layout.cancelled = true;
            return true;
        }
        if (oneSize && best.unplaced.empty() && int(best.sheets.size()) <= layout.lowerBound) return true;
        if (request.timeLimitSeconds > 0 &&
            std::chrono::duration<double>(Clock::now() - start).count() > request.timeLimitSeconds)
            return true;
        if (progress && decoded % 32 == 0) progress(decoded, total);
        return false;
    };

    const std::vector<signed char> free(items.size(), GuillotineSheet::Either);
    // The first pair is decoded before the loop so that best is never empty; the loop then skips
    // that pair by its address.
    Solution best = search.decode(orders[0], free, rules[0]);
    ++decoded;
    for (const std::vector<int>& order : orders) {
        for (const Rules& rule : rules) {
            // Break leaves only the inner loop, but each condition that stopped it still holds, so
            // every later order also stops at once.
            if (stop(best)) break;
            if (&order == &orders[0] && &rule == &rules[0]) continue;
            Solution candidate = search.decode(order, free, rule);
            ++decoded;
            if (candidate.better(best)) best = std::move(candidate);
        }
    }

    // A fixed seed mixed with the item count, so the same request always gives the same sequence
    // of moves.
    std::mt19937 random(0x5eed1234u ^ unsigned(items.size()));
    // A number from 0 to n - 1, with n of 0 treated as 1.
    auto below = [&random](size_t n) { return size_t(random() % std::max<size_t>(1, n)); };
    // The search walks from current and keeps the best it has seen apart.
    Solution current = best;
    int sinceBetter = 0;
    // The budget counts only the search's decodes, on top of the greedy ones already done.
    const int budgetEnd = decoded + std::max(0, request.searchBudget);
    while (decoded < budgetEnd && !stop(best)) {
        std::vector<int> order = current.order;
        std::vector<signed char> turns = current.turns;
        Rules rule = current.rules;
        // Moves 0 and 1 (two in five) bring a weak sheet's pieces forward when there are several
        // sheets, 4 changes turns, 2 swaps items, and 3, like 0 and 1 with a single sheet, moves
        // one item.
        const size_t move = below(5);
        if (move < 2 && current.sheets.size() > 1) {
            // The pieces of one of the emptiest sheets first, in a shuffled order.
            std::vector<size_t> byUse(current.sheets.size());
            for (size_t i = 0; i < byUse.size(); ++i) byUse[i] = i;
            std::stable_sort(byUse.begin(), byUse.end(), [&current](size_t a, size_t b) {
                // The uses are compared by cross multiplication, with no division.
                return current.sheets[a].usedArea() * current.sheets[b].sheetArea() <
                       current.sheets[b].usedArea() * current.sheets[a].sheetArea();
            });
            // One of the up to three least used sheets is picked at random.
            std::vector<int> front = current.sheets[byUse[below(std::min<size_t>(3, byUse.size()))]].items();
            std::shuffle(front.begin(), front.end(), random);
            std::vector<int> rest;
            for (const int item : order) {
                if (std::find(front.begin(), front.end(), item) == front.end()) rest.push_back(item);
            }
            order = front;
            order.insert(order.end(), rest.begin(), rest.end());
        } else if (move == 4) {
            // Pin a few pieces one way round, or free them again.
            const size_t changes = 1 + below(3);
            // Values 1 to 3 are GuillotineSheet::Turns settings; decode masks them with what each
            // piece allows.
            for (size_t k = 0; k < changes; ++k) turns[below(turns.size())] = static_cast<signed char>(1 + below(3));
        } else if (move == 2) {
            const size_t swaps = 1 + below(3);
            for (size_t s = 0; s < swaps; ++s) std::swap(order[below(order.size())], order[below(order.size())]);
        } else {
            const size_t from = below(order.size());
            const int item = order[from];
            order.erase(order.begin() + std::ptrdiff_t(from));
            order.insert(order.begin() + std::ptrdiff_t(below(order.size() + 1)), item);
        }
        // One move in ten also switches to a random rule.
        if (below(10) == 0) rule = rules[below(rules.size())];
        Solution candidate = search.decode(order, turns, rule);
        ++decoded;
        if (candidate.better(best)) {
            best = candidate;
            sinceBetter = 0;
        } else {
            ++sinceBetter;
        }
        // The candidate replaces current unless it is strictly worse, so moves to equal layouts
        // let the search drift across ties.
        if (!current.better(candidate)) current = std::move(candidate);
        // After 400 decodes with no new best, the walk starts again from the best.
        if (sinceBetter > 400) {
            current = best;
            sinceBetter = 0;
        }
    }
    if (progress) progress(total, total);

    layout.decoded = decoded;
    // Unplaced items go back to piece ids, one entry per copy.
    for (const int item : best.unplaced) layout.unplaced.push_back(items[size_t(item)].piece);
    // Offcuts first as the stock lists them, then the fullest sheets, the emptiest last.
    std::vector<const GuillotineSheet*> sheets;
    for (const GuillotineSheet& sheet : best.sheets) sheets.push_back(&sheet);
    std::stable_sort(sheets.begin(), sheets.end(), [](const GuillotineSheet* a, const GuillotineSheet* b) {
        // Sheets are ordered by stock index first, then by use compared through cross
        // multiplication.
        if (a->stock() != b->stock()) return a->stock() < b->stock();
        return a->usedArea() * b->sheetArea() > b->usedArea() * a->sheetArea();
    });
    for (const GuillotineSheet* sheet : sheets)
        layout.sheets.push_back(sheet->plan(request.minOffcutLength, request.minOffcutWidth));
    return layout;
}
