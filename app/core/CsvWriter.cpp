/*
 * Builds CSV text one row at a time in a QString and hands it out as UTF-8 bytes behind the mark;
 * field() and number() format single values, for addRow and for callers.
 */
#include "core/CsvWriter.h"

CsvWriter::CsvWriter(QChar separator) : separator_(separator) {}

void CsvWriter::addRow(const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields) quoted << field(f, separator_);
    // Every row, the last included, ends in CR LF.
    text_ += quoted.join(separator_) + QStringLiteral("\r\n");
}

QByteArray CsvWriter::bytes() const {
    return QByteArray("\xEF\xBB\xBF") + text_.toUtf8();
}

QString CsvWriter::field(const QString& text, QChar separator) {
    // Only fields with the separator, a quote or a line break get quotes: a,b becomes "a,b", and
    // say "x" becomes "say ""x""".
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvWriter::number(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // Zeros are chopped only after a point, so 100 with 0 decimals stays "100"; 2.50 with 3 gives
    // "2.500" then "2.5", and -0.001 with 2 gives "-0.00", then "-0", then "0".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
