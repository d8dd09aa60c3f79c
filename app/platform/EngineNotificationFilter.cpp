// Engine notifications from X client messages.
#include "platform/EngineNotificationFilter.h"

#include "platform/Xcb.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

// The atom is interned once, on Qt's connection; without that connection it stays XCB_ATOM_NONE
// and the filter lets every event through.
EngineNotificationFilter::EngineNotificationFilter(unsigned long window, QObject* parent)
    : QObject(parent), window_(window), atom_(Xcb::internAtom("TESSARINE_NOTIFY")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

EngineNotificationFilter::~EngineNotificationFilter() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool EngineNotificationFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    if (eventType != "xcb_generic_event_t" || atom_ == XCB_ATOM_NONE) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The engine sends with XSendEvent, which sets the high bit of the response type.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Only 32-bit messages addressed to our own window are read, because the payload is read as
    // data32 words.
    if (client->type != atom_ || client->window != window_ || client->format != 32) return false;
    if (client->data.data32[0] != kMessage) return false;
    // Returning true with a zero result stops Qt from handling the message any further; the second
    // word carries the code passed to notified.
    if (result) *result = 0;
    emit notified(static_cast<int>(client->data.data32[1]));
    return true;
}
