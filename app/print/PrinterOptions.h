// The options a CUPS queue's driver offers (its PPD's choices: resolution, colour, trays, duplex,
// and the driver's own), read from the scheduler, and the choices a user made among them. Paper
// size and region are left out: the print dialog sets the paper itself.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct PrinterOption {
    struct Choice {
        QString key;
        QString text;
    };
    QString key;   // "Resolution", "Duplex", …
    QString text;  // the driver's caption
    QList<Choice> choices;
    QString defaultChoice;
    QString chosen;  // the user's choice; equal to defaultChoice until changed
};

class PrinterOptions final {
public:
    // The options of queue; empty when the scheduler has no driver description for it.
    static PrinterOptions ofQueue(const QString& queue);

    const QList<PrinterOption>& options() const { return options_; }
    QList<PrinterOption>& options() { return options_; }
    bool isEmpty() const { return options_.isEmpty(); }
    // The options whose choice differs from the driver's default, as name, value pairs for the
    // job; duplex is not among them (see duplexChoice).
    QStringList jobOptions() const;
    // The chosen "Duplex" keyword ("None", "DuplexNoTumble", "DuplexTumble"); empty without one.
    QString duplexChoice() const;

private:
    QList<PrinterOption> options_;
};
