#pragma once

#include <cstdint>

class FileStreamEx;

// An (id, amount) pair: a card and a count, an attribute and its value, a refresh kind and an
// hour, by context. 8 bytes in a table file: Id, then Value.
class ItemInfo {
public:
    ItemInfo() = default;
    ItemInfo(int32_t id, int32_t value) : Id(id), Value(value) {}

    void Save(FileStreamEx& fs);  // fills the pair from the stream
    void SetId(int32_t id) { Id = id; }
    void SetValue(int32_t value) { Value = value; }

    bool operator==(const ItemInfo&) const = default;

    int32_t Id = 0;
    int32_t Value = 0;
};

// A (kind, parameter, value) triple: an action kind with its parameters, a punishment. 12 bytes in
// a table file: ID, Param, Value.
class ExtraItemInfo {
public:
    ExtraItemInfo() = default;
    ExtraItemInfo(int32_t id, int32_t param, int32_t value) : ID(id), Param(param), Value(value) {}

    void Save(FileStreamEx& fs);

    bool operator==(const ExtraItemInfo&) const = default;

    int32_t ID = 0;
    int32_t Param = 0;
    int32_t Value = 0;
};
