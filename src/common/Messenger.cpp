/*
 * Keeps the table of event listeners and throws when a change or a broadcast does not fit it.
 * OnListenerAdding and OnListenerRemoving check the request and return the entry for the caller to
 * change; OnListenerRemoved, called after a removal, deletes an entry left without a callback.
 * OnBroadcasting looks an entry up but does not compare types.
 */
#include "common/Messenger.h"

namespace {

// The text is read once, so braces inside an inserted argument are not filled in again. With a =
// hit, "type {0}." becomes "type hit.", while {3} is copied as it stands.
std::string Format(std::string_view text, std::string_view a, std::string_view b = {},
                   std::string_view c = {}) {
    std::string out;
    std::string_view args[] = {a, b, c};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] <= '2') {
            out += args[text[i + 1] - '0'];
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

MessengerInternal::EventTable& MessengerInternal::Table() {
    static EventTable table;
    return table;
}

MessengerInternal::Listener& MessengerInternal::OnListenerAdding(std::string_view eventType,
                                                                 std::type_index type,
                                                                 const std::string& typeName) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) it = table.emplace(std::string(eventType), Listener{}).first;
    Listener& listener = it->second;
    // An entry without a callback takes any type; once it has one, the types must match. A refused
    // listener leaves the entry as it was.
    if (listener.callback.has_value() && listener.type != type)
        throw ListenerException(
            Format("Attempting to add listener with inconsistent signature for event type {0}. Current "
                   "listeners have type "
                   "{1} and listener being added has type {2}",
                   eventType, listener.typeName, typeName));
    return listener;
}

// The checks go from unknown event to empty entry to wrong type. Nothing is removed here, so a
// throw leaves the table unchanged.
MessengerInternal::Listener& MessengerInternal::OnListenerRemoving(std::string_view eventType,
                                                                   std::type_index type,
                                                                   const std::string& typeName) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end())
        throw ListenerException(Format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.",
            eventType));
    Listener& listener = it->second;
    if (!listener.callback.has_value())
        throw ListenerException(
            Format("Attempting to remove listener with for event type {0} but current listener is null.",
                   eventType));
    if (listener.type != type)
        throw ListenerException(
            Format("Attempting to remove listener with inconsistent signature for event type {0}. Current "
                   "listeners have type "
                   "{1} and listener being removed has type {2}",
                   eventType, listener.typeName, typeName));
    return listener;
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    // An entry that still has a callback stays. An empty one left behind would make OnBroadcasting
    // return it as if someone were listening.
    if (it != table.end() && !it->second.callback.has_value()) table.erase(it);
}

// Null means that the event has no entry and the mode allows that. Otherwise the pointer leads
// into the table itself, so it must not be used once the entry is erased.
MessengerInternal::Listener* MessengerInternal::OnBroadcasting(std::string_view eventType,
                                                               MessengerMode mode) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) {
        if (mode == MessengerMode::REQUIRE_LISTENER)
            throw BroadcastException(Format("Broadcasting message {0} but no listener found.", eventType));
        return nullptr;
    }
    return &it->second;
}

// Only builds the exception; throwing it is left to the caller.
BroadcastException MessengerInternal::CreateBroadcastSignatureException(std::string_view eventType) {
    return BroadcastException(
        Format("Broadcasting message {0} but listeners have a different signature than the broadcaster.",
               eventType));
}
