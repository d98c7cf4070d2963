#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "common/Callback.h"

// The process-wide event bus. Each event name is bound to one callback type, fixed by its
// first listener; adding, removing or broadcasting with another type is an error. Listeners run
// synchronously, in the order they were added, before Broadcast returns.
//
//     Messenger<TagType>::AddListener(MessengerEventDef::SCENE_REFRESH_CARD,
//                                     Callback<TagType>::Bind(this, &UI_MainUI_OperateCtrl::RefreshRow));
//     Messenger<TagType>::Broadcast(MessengerEventDef::SCENE_REFRESH_CARD, TagType::Ground,
//                                   MessengerMode::DONT_REQUIRE_LISTENER);

enum class MessengerMode : int32_t { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

class ListenerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BroadcastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MessengerInternal {
public:
    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    struct Listener {
        std::type_index type = typeid(void);
        std::string typeName;
        std::any callback;  // empty when the entry holds no callback
    };
    using EventTable = std::map<std::string, Listener, std::less<>>;
    // Made empty at first use; lives for the whole process.
    static EventTable& Table();

    static Listener& OnListenerAdding(std::string_view eventType, std::type_index type,
                                      const std::string& typeName);
    static Listener& OnListenerRemoving(std::string_view eventType, std::type_index type,
                                        const std::string& typeName);
    static void OnListenerRemoved(std::string_view eventType);
    // Null when the event has no entry (and the mode allows that).
    static Listener* OnBroadcasting(std::string_view eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);
};

template <typename... Args>
class Messenger {
public:
    using Handler = Callback<Args...>;

    static void AddListener(std::string_view eventType, const Handler& handler) {
        auto& listener = MessengerInternal::OnListenerAdding(eventType, typeid(Handler), Handler::Name());
        Handler chain;
        if (listener.callback.has_value()) chain = std::any_cast<const Handler&>(listener.callback);
        chain += handler;
        SetChain(listener, chain);
    }

    static void RemoveListener(std::string_view eventType, const Handler& handler) {
        auto& listener = MessengerInternal::OnListenerRemoving(eventType, typeid(Handler), Handler::Name());
        Handler chain = std::any_cast<const Handler&>(listener.callback);
        chain -= handler;
        SetChain(listener, chain);
        MessengerInternal::OnListenerRemoved(eventType);
    }

    static void Broadcast(std::string_view eventType, Args... args) {
        Broadcast(eventType, std::move(args)..., MessengerInternal::DEFAULT_MODE);
    }

    static void Broadcast(std::string_view eventType, Args... args, MessengerMode mode) {
        auto* listener = MessengerInternal::OnBroadcasting(eventType, mode);
        if (!listener) return;
        if (!listener->callback.has_value() || listener->type != typeid(Handler))
            throw MessengerInternal::CreateBroadcastSignatureException(eventType);
        // A copy runs, so listeners may add or remove listeners while it does.
        Handler chain = std::any_cast<const Handler&>(listener->callback);
        chain(args...);
    }

private:
    static void SetChain(MessengerInternal::Listener& listener, const Handler& chain) {
        listener.type = typeid(Handler);
        listener.typeName = Handler::Name();
        if (chain.Empty())
            listener.callback.reset();
        else
            listener.callback = chain;
    }
};
