// A news file as the news service publishes it, for the news tests.
#pragma once

#include <QString>

namespace NoticeTestSupport {

// A news file: active, with the id, "Title=Скидки на фасады", "ButtonCaption=Подробнее", the extra
// keys and the news block.
inline QString newsText(int id, const QString& extraKeys = {}, const QString& block = QStringLiteral("Новая коллекция фасадов.")) {
    return QStringLiteral("Active=1\r\nNewsID=%1\r\nTitle=Скидки на фасады\r\nButtonCaption=Подробнее\r\n%2"
                          ">> BEGIN_NEWS_BLOCK\r\n%3\r\n>> END_NEWS_BLOCK\r\n")
        .arg(id)
        .arg(extraKeys, block);
}

}  // namespace NoticeTestSupport
