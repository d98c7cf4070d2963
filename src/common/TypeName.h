#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/GameEnums.h"

// Names of types as a content author or a log reader would write them: "int", "long",
// "string", "TagType", "List<TempData>". The event bus puts them into its error texts.
template <typename T>
struct TypeName {
    static std::string Get() {
        if constexpr (requires { EnumTraits<T>::Name; }) {
            return std::string(EnumTraits<T>::Name);
        } else {
            // Classes are named by their own name, without the namespaces of the standard library.
            int status = 0;
            char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
            std::string name = status == 0 && demangled ? demangled : typeid(T).name();
            std::free(demangled);
            return name;
        }
    }
};

#define EW_TYPE_NAME(T, N)                     \
    template <>                                \
    struct TypeName<T> {                       \
        static std::string Get() { return N; } \
    };

EW_TYPE_NAME(bool, "bool")
EW_TYPE_NAME(uint8_t, "byte")
EW_TYPE_NAME(int16_t, "short")
EW_TYPE_NAME(int32_t, "int")
EW_TYPE_NAME(uint32_t, "uint")
EW_TYPE_NAME(int64_t, "long")
EW_TYPE_NAME(float, "float")
EW_TYPE_NAME(double, "double")
EW_TYPE_NAME(std::string, "string")

#undef EW_TYPE_NAME

template <typename T>
struct TypeName<std::vector<T>> {
    static std::string Get() { return "List<" + TypeName<T>::Get() + ">"; }
};

// Shared objects read as the object's type.
template <typename T>
struct TypeName<std::shared_ptr<T>> {
    static std::string Get() { return TypeName<T>::Get(); }
};

template <typename T>
struct TypeName<const T> {
    static std::string Get() { return TypeName<T>::Get(); }
};

template <typename T>
struct TypeName<T&> {
    static std::string Get() { return TypeName<T>::Get(); }
};

// "A, B, C" for a list of types.
template <typename... Ts>
std::string TypeNameList() {
    std::string names;
    ((names += (names.empty() ? "" : ", ") + TypeName<Ts>::Get()), ...);
    return names;
}
