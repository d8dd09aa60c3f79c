// A decimal-comma C locale (ru_RU.UTF-8) made current for the life of the object, as a host toolkit
// does with setlocale(LC_ALL, "") on a Russian desktop; the previous locale comes back at the end.
// When the system has not got the locale, it is generated with localedef (Debian's `locales`
// package) into a folder of the tests' own and read from there through LOCPATH.
#pragma once

#include <string>

namespace tess::test {

class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when the locale could not be had; then `problem()` says why.
    bool active() const { return active_; }
    const std::string& problem() const { return problem_; }

private:
    std::string previous_;
    bool active_ = false;
    std::string problem_;
};

}  // namespace tess::test
