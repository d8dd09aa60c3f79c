#pragma once
#include <QObject>

// The notices' files read without a window or a network: whether a news item shows, and what an
// update information file offers.
class NoticeTextTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newsItemRules_data();
    void newsItemRules();
    void updateInfoRules_data();
    void updateInfoRules();
};
