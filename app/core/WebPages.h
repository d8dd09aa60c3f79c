// The web pages the application opens. Their addresses follow the online services' base address
// ("Online/Base"); the shipped one is a placeholder of a reserved domain, and while it is in force
// every page is a chapter of the user guide instead and the automatic online checks stay quiet.
#pragma once

#include <QString>
#include <QUrl>

namespace WebPages {
enum class Page { Product, Community, Samples, Support, NewFeatures, Welcome };

// Whether a real base address is configured: anything but a host of the reserved example domains.
bool isConfigured();
// The page's web address when configured, else its chapter of the guide.
QUrl address(Page page);
}  // namespace WebPages
