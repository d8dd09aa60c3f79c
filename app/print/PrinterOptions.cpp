// A CUPS queue's driver options.
#include "print/PrinterOptions.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>

#include <memory>

// The driver description interface is the one CUPS still offers for a queue's own options; it is
// marked deprecated in favour of IPP attributes, which do not carry the drivers' own choices.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {
const QString kDuplex = QStringLiteral("Duplex");

bool isPaperOption(const QString& key) {
    return key == QLatin1String("PageSize") || key == QLatin1String("PageRegion") ||
           key == QLatin1String("ImageableArea") || key == QLatin1String("PaperDimension");
}

struct PpdClose {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// The driver's texts are in its own encoding; UTF-8 and Latin-1 cover the drivers seen here.
QString driverText(const char* text, const char* fallback) {
    const char* shown = text && *text ? text : fallback;
    return QString::fromUtf8(shown);
}
}  // namespace

PrinterOptions PrinterOptions::ofQueue(const QString& queue) {
    PrinterOptions result;
    const QByteArray name = queue.toLocal8Bit();
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData());
    if (!file) return result;
    const QString path = QString::fromLocal8Bit(file);
    const std::unique_ptr<ppd_file_t, PpdClose> ppd(ppdOpenFile(file));
    QFile::remove(path);  // a copy the scheduler handed out for this call
    if (!ppd) return result;
    ppdMarkDefaults(ppd.get());
    for (ppd_option_t* option = ppdFirstOption(ppd.get()); option; option = ppdNextOption(ppd.get())) {
        PrinterOption entry;
        entry.key = QString::fromLatin1(option->keyword);
        if (isPaperOption(entry.key) || option->num_choices < 2) continue;
        entry.text = driverText(option->text, option->keyword);
        for (int i = 0; i < option->num_choices; ++i) {
            const ppd_choice_t& choice = option->choices[i];
            entry.choices.append({QString::fromLatin1(choice.choice), driverText(choice.text, choice.choice)});
        }
        entry.defaultChoice = QString::fromLatin1(option->defchoice);
        entry.chosen = entry.defaultChoice;
        result.options_.append(entry);
    }
    return result;
}

QStringList PrinterOptions::jobOptions() const {
    QStringList pairs;
    for (const PrinterOption& option : options_) {
        if (option.key == kDuplex || option.chosen == option.defaultChoice) continue;
        pairs << option.key << option.chosen;
    }
    return pairs;
}

QString PrinterOptions::duplexChoice() const {
    for (const PrinterOption& option : options_) {
        if (option.key == kDuplex) return option.chosen;
    }
    return {};
}
