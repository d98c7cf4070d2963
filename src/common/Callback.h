#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/TypeName.h"

// Callbacks: small function objects that can be chained (a multicast callback calls its
// members in the order they were added) and compared, so that one registration can be taken
// out of a chain again.
//
//     Callback<TagType> refresh = Callback<TagType>::Bind(this, &UI_MainUI_OperateCtrl::OnRefresh);
//     Callback<> done([this] { Close(); });              // a lambda: copies share its identity
//     Callback<int64_t> removed(this, 1, [this](int64_t id) { Forget(id); });  // explicit identity
//     chain += refresh;  chain -= refresh;                 // the last registration goes
//
// Callback<> takes no arguments; RCallback<R, A...> returns R (a chain returns what its last
// member returned, an empty one R{}).

// Who a callback calls: a target object and a method, a function, or an identity of its own.
struct CallbackKey {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    bool operator==(const CallbackKey&) const = default;

    template <typename M>
    static CallbackKey Of(const void* target, M method) {
        static_assert(sizeof(M) <= sizeof(CallbackKey::method), "method pointer too wide");
        CallbackKey key;
        key.target = target;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    static CallbackKey Tagged(const void* target, uint64_t tag) { return Of(target, tag); }
    // A fresh identity nobody else has.
    static CallbackKey Unique() {
        static std::atomic<uint64_t> s_nNext{1};
        static const char s_Marker = 0;
        return Of(&s_Marker, s_nNext.fetch_add(1));
    }
};

template <typename Sig>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    using Fn = std::function<R(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    // A function object: it gets an identity of its own, shared by its copies.
    template <typename F>
    requires(!std::derived_from<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F fn)
        : m_List{{CallbackKey::Unique(), Fn(std::move(fn))}} {}
    // A function object with an identity given by the caller (a target and a tag).
    template <typename F>
    requires std::is_invocable_r_v<R, F&, Args...> Delegate(const void* target, uint64_t tag, F fn)
        : m_List{{CallbackKey::Tagged(target, tag), Fn(std::move(fn))}} {}

    R operator()(Args... args) const {
        // Members run from a copy, so a member that changes this chain does not disturb the call.
        std::vector<Entry> list = m_List;
        if constexpr (std::is_void_v<R>) {
            for (const Entry& entry : list) entry.fn(args...);
        } else {
            R result{};
            for (const Entry& entry : list) result = entry.fn(args...);
            return result;
        }
    }

    bool Empty() const { return m_List.empty(); }
    explicit operator bool() const { return !m_List.empty(); }
    size_t Count() const { return m_List.size(); }

    Delegate& operator+=(const Delegate& other) {
        m_List.insert(m_List.end(), other.m_List.begin(), other.m_List.end());
        return *this;
    }
    // Takes out the last occurrence of `other`'s members (in a row); nothing when absent.
    Delegate& operator-=(const Delegate& other) {
        size_t n = other.m_List.size();
        if (n == 0 || n > m_List.size()) return *this;
        for (size_t start = m_List.size() - n + 1; start-- > 0;) {
            bool same = true;
            for (size_t i = 0; i < n && same; ++i) same = m_List[start + i].key == other.m_List[i].key;
            if (!same) continue;
            m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(start),
                         m_List.begin() + static_cast<std::ptrdiff_t>(start + n));
            break;
        }
        return *this;
    }

    bool operator==(const Delegate& other) const {
        return std::equal(m_List.begin(), m_List.end(), other.m_List.begin(), other.m_List.end(),
                          [](const Entry& a, const Entry& b) { return a.key == b.key; });
    }

protected:
    struct Entry {
        CallbackKey key;
        Fn fn;
    };
    Delegate(CallbackKey key, Fn fn) : m_List{{key, std::move(fn)}} {}

    template <typename C>
    static Delegate MakeBound(C* target, R (C::*method)(Args...)) {
        return Delegate(CallbackKey::Of(target, method), [target, method](Args... args) -> R {
            return (target->*method)(std::forward<Args>(args)...);
        });
    }
    template <typename C>
    static Delegate MakeBound(const C* target, R (C::*method)(Args...) const) {
        return Delegate(CallbackKey::Of(target, method), [target, method](Args... args) -> R {
            return (target->*method)(std::forward<Args>(args)...);
        });
    }
    static Delegate MakeFunction(R (*function)(Args...)) {
        return Delegate(CallbackKey::Of(nullptr, function), Fn(function));
    }

private:
    std::vector<Entry> m_List;
};

template <typename... Args>
class Callback : public Delegate<void(Args...)> {
    using Base = Delegate<void(Args...)>;

public:
    using Base::Base;
    Callback(const Base& base) : Base(base) {}
    // A plain function is its own identity.
    Callback(void (*function)(Args...)) : Base(Base::MakeFunction(function)) {}

    template <typename C, typename M>
    static Callback Bind(C* target, M method) {
        return Callback(Base::MakeBound(target, method));
    }

    static std::string Name() {
        if constexpr (sizeof...(Args) == 0)
            return "Callback";
        else
            return "Callback<" + TypeNameList<Args...>() + ">";
    }
};

template <typename R, typename... Args>
class RCallback : public Delegate<R(Args...)> {
    using Base = Delegate<R(Args...)>;

public:
    using Base::Base;
    RCallback(const Base& base) : Base(base) {}
    RCallback(R (*function)(Args...)) : Base(Base::MakeFunction(function)) {}

    template <typename C, typename M>
    static RCallback Bind(C* target, M method) {
        return RCallback(Base::MakeBound(target, method));
    }

    static std::string Name() { return "RCallback<" + TypeNameList<R, Args...>() + ">"; }
};
