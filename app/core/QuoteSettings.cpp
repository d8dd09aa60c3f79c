/*
 * Reads and writes the two quote header texts through the application's settings store, cutting
 * each to kMaxChars characters both when read and when stored.
 */
#include "core/QuoteSettings.h"

#include "core/AppSettings.h"

namespace {
const QString kCompany = QStringLiteral("Quote_Company");
const QString kContacts = QStringLiteral("Quote_Contacts");
}  // namespace

QuoteSettings QuoteSettings::read(const AppSettings& settings) {
    QuoteSettings result;
    // A missing key reads as an empty string, and left() cuts a longer stored value to kMaxChars.
    result.company = settings.store().value(kCompany).toString().left(kMaxChars);
    result.contacts = settings.store().value(kContacts).toString().left(kMaxChars);
    return result;
}

void QuoteSettings::write(AppSettings& settings) const {
    settings.store().setValue(kCompany, company.left(kMaxChars));
    settings.store().setValue(kContacts, contacts.left(kMaxChars));
}
