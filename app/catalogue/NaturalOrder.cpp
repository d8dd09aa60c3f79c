// Natural order of names.
#include "catalogue/NaturalOrder.h"

#include <algorithm>

namespace NaturalOrder {
namespace {

// Counts the digits from index from onward and returns that count, which is zero when the
// character there is not a digit.
qsizetype digitRun(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && text.at(end).isDigit()) ++end;
    return end - from;
}

// Compares two digit runs as numbers of any length: leading zeros dropped, then the longer is
// larger, then digit by digit.
int compareNumbers(QStringView a, QStringView b) {
    const auto significant = [](QStringView run) {
        qsizetype zeros = 0;
        while (zeros < run.size() - 1 && run.at(zeros) == QLatin1Char('0')) ++zeros;
        return run.mid(zeros);
    };
    const QStringView x = significant(a), y = significant(b);
    // With zeros dropped, the shorter run is the smaller number. For example, "10" against "9" has
    // lengths 2 and 1, so the result is 1.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

}  // namespace

int compare(const QString& first, const QString& second) {
    const QString a = first.trimmed(), b = second.trimmed();
    if (a == b) return 0;
    qsizetype i = 0;
    while (i < a.size() && i < b.size()) {
        if (a.at(i).isDigit() && b.at(i).isDigit()) {
            const qsizetype runA = digitRun(a, i), runB = digitRun(b, i);
            const int order = compareNumbers(QStringView(a).mid(i, runA), QStringView(b).mid(i, runB));
            if (order != 0) return order;
            // Reached only when both runs have the same value. The index moves by the shorter run
            // so that both names are read from the same position again.
            i += std::min(runA, runB);
            continue;
        }
        // Characters are compared by their UTF-16 code, so the order is case-sensitive and ignores
        // locale. For example, "B" sorts before "a".
        if (a.at(i) != b.at(i)) return a.at(i).unicode() < b.at(i).unicode() ? -1 : 1;
        ++i;
    }
    // Every compared position matched, so the longer name sorts after the shorter one. A name that
    // is a prefix of another, such as "Камень" against "Камень 2", comes first.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace NaturalOrder
