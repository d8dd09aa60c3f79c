// A news item read from the news service's text: the keys and the news block, checked in the
// order the news dialog needs them. Nothing of it is ever taken as markup.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct NewsItem final {
    static constexpr int kLargestSizeAddition = 400;  // pixels

    int id = -1;
    QString title;
    QString buttonCaption;
    QString text;
    int addWidth = 0;   // 0 … 400 pixels
    int addHeight = 0;  // 0 … 400 pixels

    // The item in lines when it is active, newer than lastShownId, complete and meant for this
    // application; otherwise none.
    static std::optional<NewsItem> read(const QStringList& lines, int lastShownId);
};
