// Addresses of the web pages the application opens.
#pragma once

#include <QString>

namespace WebPages {
inline const QString kProduct = QStringLiteral("https://morvane.example/");
inline const QString kCommunity = QStringLiteral("https://morvane.example/community");
inline const QString kSupport = QStringLiteral("https://morvane.example/support");
inline const QString kWelcome = QStringLiteral("https://morvane.example/welcome");
}  // namespace WebPages
