// Fuzzes the price-list reader: any bytes are read without fault; a list it accepts is written back
// byte for byte, and its entries written canonically read again as the same entries.
#include <cstdint>
#include <cstdlib>

#include "estimate/PriceList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<PriceList> list = PriceList::parse(bytes, &error);
    if (!list) {
        if (error.isEmpty()) std::abort();
        return 0;
    }
    if (list->toBytes() != bytes) std::abort();
    // The same entries without their text: every one written canonically, read back equal.
    QVector<PriceEntry> entries = list->entries();
    for (PriceEntry& entry : entries) entry.source.clear();
    PriceList canonical;
    if (!canonical.setEntries(entries, &error)) std::abort();
    const std::optional<PriceList> again = PriceList::parse(canonical.toBytes(), &error);
    if (!again || again->entries().size() != entries.size()) std::abort();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!again->entries()[i].sameAs(entries[i])) std::abort();
    return 0;
}
