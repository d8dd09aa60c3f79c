// The workshop's name and contacts printed at the head of a quote ("Quote_Company",
// "Quote_Contacts" in the application's settings; empty by default).
#pragma once

#include <QString>

class AppSettings;

struct QuoteSettings final {
    static constexpr int kMaxChars = 500;

    QString company;
    QString contacts;

    static QuoteSettings read(const AppSettings& settings);
    void write(AppSettings& settings) const;
};
