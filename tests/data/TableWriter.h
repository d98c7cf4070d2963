#pragma once

// Builds small table files in memory with the same writer the content compiler uses, so tests
// (and the table benchmark) can say a row's fields by name and get the exact bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileStreamEx.h"
#include "data/ItemInfo.h"

class TableWriter {
public:
    TableWriter() { m_fs.Open(); }

    TableWriter& Int(int32_t v) { return m_fs.WriteInt(v), *this; }
    TableWriter& Bool(bool v) { return m_fs.WriteBool(v), *this; }
    TableWriter& Byte(uint8_t v) { return m_fs.WriteByte(v), *this; }
    TableWriter& Float(float v) { return m_fs.WriteFloat(v), *this; }
    TableWriter& UShort(uint16_t v) { return m_fs.WriteUShort(v), *this; }
    TableWriter& Str(std::string_view s) { return m_fs.WriteString(s), *this; }
    TableWriter& Raw(const std::vector<uint8_t>& bytes) { return m_fs.WriteBytes(bytes), *this; }
    // Lists: a signed 32-bit count, then the elements.
    TableWriter& Ints(const std::vector<int32_t>& v) {
        Int(static_cast<int32_t>(v.size()));
        for (int32_t x : v) Int(x);
        return *this;
    }
    TableWriter& ByteList(const std::vector<uint8_t>& v) {
        Int(static_cast<int32_t>(v.size()));
        for (uint8_t x : v) Byte(x);
        return *this;
    }
    TableWriter& Item(const ItemInfo& item) { return Int(item.Id).Int(item.Value); }
    TableWriter& Items(const std::vector<ItemInfo>& items) {
        Int(static_cast<int32_t>(items.size()));
        for (const ItemInfo& item : items) Item(item);
        return *this;
    }
    TableWriter& Extra(const ExtraItemInfo& e) { return Int(e.ID).Int(e.Param).Int(e.Value); }
    TableWriter& Extras(const std::vector<ExtraItemInfo>& list) {
        Int(static_cast<int32_t>(list.size()));
        for (const ExtraItemInfo& e : list) Extra(e);
        return *this;
    }

    std::vector<uint8_t> Bytes() const { return m_fs.ToBytes(); }

private:
    FileStreamEx m_fs;
};

// ---- Row sources, fields in file order, with harmless defaults ------------------------------

struct CardRow {
    int32_t Id = 0;
    std::string Name = "Pebble";
    std::string Icon = "pebble";
    uint8_t IconType = 2;
    std::string Describe{};
    std::string ExtraDescribe{};
    int32_t Type = 7;
    bool IsDouble = false;
    std::vector<uint8_t> ShowTypeList{};
    bool IsPile = false;
    int32_t Duration = 0;
    std::vector<ItemInfo> DurationConsume{};
    int32_t Weight = 1;
    int32_t DefaultTagId = 2;
    std::vector<int32_t> TagList{};
    bool NoDel = false;
    std::vector<ItemInfo> AttributeList{};
    std::vector<ItemInfo> ProductList{};
    std::vector<ItemInfo> SpecifyProductList{};
};

inline void WriteRow(TableWriter& w, const CardRow& r) {
    w.Int(r.Id).Str(r.Name).Str(r.Icon).Byte(r.IconType).Str(r.Describe).Str(r.ExtraDescribe).Int(r.Type);
    w.Bool(r.IsDouble).ByteList(r.ShowTypeList).Bool(r.IsPile).Int(r.Duration).Items(r.DurationConsume);
    w.Int(r.Weight).Int(r.DefaultTagId).Ints(r.TagList).Bool(r.NoDel).Items(r.AttributeList);
    w.Items(r.ProductList).Items(r.SpecifyProductList);
}

struct ActionRow {
    int32_t CardId = 0;
    std::string StrName = "Look";
    ExtraItemInfo ActItemInfo{3, 0, 0};
    std::vector<int32_t> Brightness{};
    std::vector<ItemInfo> NegativeList{};
    std::vector<ItemInfo> PostiveList{};
};

inline void WriteRow(TableWriter& w, const ActionRow& r) {
    w.Int(r.CardId).Str(r.StrName).Extra(r.ActItemInfo).Ints(r.Brightness).Items(r.NegativeList);
    w.Items(r.PostiveList);
}

struct InteractionRow {
    int32_t StartId = 0;
    int32_t TargetId = 0;
    std::string StrName = "Use";
    ExtraItemInfo ActInfo{1001, 0, 0};
    std::vector<int32_t> Brightness{};
    std::vector<ItemInfo> NegativeList{};
    std::vector<ItemInfo> PostiveList{};
};

inline void WriteRow(TableWriter& w, const InteractionRow& r) {
    w.Int(r.StartId).Int(r.TargetId).Str(r.StrName).Extra(r.ActInfo).Ints(r.Brightness);
    w.Items(r.NegativeList).Items(r.PostiveList);
}

struct SceneRow {
    int32_t SceneId = 0;
    int32_t SceneType = 1;
    int32_t MainId = 0;
    std::vector<int32_t> DefaultList{};
    bool IsSun = true;
};

inline void WriteRow(TableWriter& w, const SceneRow& r) {
    w.Int(r.SceneId).Int(r.SceneType).Int(r.MainId).Ints(r.DefaultList).Bool(r.IsSun);
}

struct LimitRow {  // file order: the kind of limit, then the bound
    int32_t SearchType = 1;
    int32_t MaxNum = 0;
};

struct SearchItemRow {
    int32_t SearchId = 0;
    int32_t ItemId = 0;
    std::vector<int32_t> IncreaseParam{1, 2};
    int32_t Weight = 10;
    std::vector<LimitRow> LimitSearch{};
    int32_t Search = 0;
    int32_t Scene = 0;
};

struct SearchRow {
    int32_t SearchId = 0;
    int32_t EachProgress = 10;
    std::vector<int32_t> SearchParam{100};
    bool IsLimit = false;
    std::vector<SearchItemRow> SearchItemList{};
};

inline void WriteRow(TableWriter& w, const SearchRow& r) {
    w.Int(r.SearchId).Int(r.EachProgress).Ints(r.SearchParam).Bool(r.IsLimit);
    w.Int(static_cast<int32_t>(r.SearchItemList.size()));
    for (const SearchItemRow& item : r.SearchItemList) {
        w.Int(item.SearchId).Int(item.ItemId).Ints(item.IncreaseParam).Int(item.Weight);
        w.Int(static_cast<int32_t>(item.LimitSearch.size()));
        for (const LimitRow& limit : item.LimitSearch) w.Int(limit.SearchType).Int(limit.MaxNum);
        w.Int(item.Search).Int(item.Scene);
    }
}

struct TimeSearchRow {
    std::vector<ItemInfo> RefreshList{};
    int32_t Probability = 50;
    int32_t Quantity = 1;
    int32_t ItemId = 0;
};

inline void WriteRow(TableWriter& w, const TimeSearchRow& r) {
    w.Items(r.RefreshList).Int(r.Probability).Int(r.Quantity).Int(r.ItemId);
}

struct AttributeRow {
    int32_t Id = 0;
    std::string Name = "Blood";
    std::string IconName = "blood";
    bool IsSpecify = false;
    int32_t Default = 100;
    int32_t MaxValue = 100;
    bool IsBeyond = false;
    int32_t WarningValue = 20;
    std::string Describe{};
    std::vector<ItemInfo> BaseChange{};
    std::vector<ExtraItemInfo> PunishList{};
};

inline void WriteRow(TableWriter& w, const AttributeRow& r) {
    w.Int(r.Id).Str(r.Name).Str(r.IconName).Bool(r.IsSpecify).Int(r.Default).Int(r.MaxValue);
    w.Bool(r.IsBeyond).Int(r.WarningValue).Str(r.Describe).Items(r.BaseChange).Extras(r.PunishList);
}

struct CommonRow {
    int32_t ID = 0;
    float NValue = 0.0f;
};

inline void WriteRow(TableWriter& w, const CommonRow& r) {
    w.Int(r.ID).Float(r.NValue);
}

struct RestRow {
    int32_t ID = 0;
    std::string Name = "Nap";
    bool IsDefalt = true;
    int32_t Duration = 60;
    int32_t Param = 0;
    std::vector<ItemInfo> AttributeList{};
};

inline void WriteRow(TableWriter& w, const RestRow& r) {
    w.Int(r.ID).Str(r.Name).Bool(r.IsDefalt).Int(r.Duration).Int(r.Param).Items(r.AttributeList);
}

struct MaterialRow {
    int32_t Type = 2;
    int32_t Num = 1;
    std::vector<int32_t> CardList{};
};

struct BluePrintRow {
    int32_t ID = 0;
    int32_t CardId = 0;
    std::string Name = "Plan";
    int32_t Type = 1;
    std::string Describe{};
    std::string StudyDescribe{};
    ItemInfo UnlockInfo{1, 0};
    int32_t StudyTime = 0;
    int32_t MakeTime = 30;
    int32_t ProductNum = 1;
    std::vector<MaterialRow> MaterialList{};
};

inline void WriteRow(TableWriter& w, const BluePrintRow& r) {
    w.Int(r.ID).Int(r.CardId).Str(r.Name).Int(r.Type).Str(r.Describe).Str(r.StudyDescribe).Item(r.UnlockInfo);
    w.Int(r.StudyTime).Int(r.MakeTime).Int(r.ProductNum).Int(static_cast<int32_t>(r.MaterialList.size()));
    for (const MaterialRow& m : r.MaterialList) w.Int(m.Type).Int(m.Num).Ints(m.CardList);
}

struct CookingRow {
    int32_t CardId = 0;
    int32_t Temperature = 100;
    int32_t SpendTime = 30;
    int32_t OriId = 0;
    int32_t TargetId = 0;
    std::vector<int32_t> ExtraList{};
};

inline void WriteRow(TableWriter& w, const CookingRow& r) {
    w.Int(r.CardId).Int(r.Temperature).Int(r.SpendTime).Int(r.OriId).Int(r.TargetId).Ints(r.ExtraList);
}

struct GuideRow {
    int32_t Id = 0;
    int32_t SceneId = 0;
    bool IsForceTips = false;
    std::vector<int32_t> OrigialList{};
    int32_t TargetId = 0;
    int32_t Param = 0;
    std::string Title = "Quest";
    std::string Description{};
    std::string FinishTips{};
};

inline void WriteRow(TableWriter& w, const GuideRow& r) {
    w.Int(r.Id).Int(r.SceneId).Bool(r.IsForceTips).Ints(r.OrigialList).Int(r.TargetId).Int(r.Param);
    w.Str(r.Title).Str(r.Description).Str(r.FinishTips);
}

// One table section: the row count, then the rows.
template <typename Row>
void WriteSection(TableWriter& w, const std::vector<Row>& rows) {
    w.Int(static_cast<int32_t>(rows.size()));
    for (const Row& row : rows) WriteRow(w, row);
}

template <typename Row>
std::vector<uint8_t> TableBytes(const std::vector<Row>& rows) {
    TableWriter w;
    WriteSection(w, rows);
    return w.Bytes();
}

// The action table has two sections: the actions, then the interactions.
inline std::vector<uint8_t> ActTableBytes(const std::vector<ActionRow>& actions,
                                          const std::vector<InteractionRow>& interactions) {
    TableWriter w;
    WriteSection(w, actions);
    WriteSection(w, interactions);
    return w.Bytes();
}

// Feeds the bytes to a manager's reader, as the file loader does.
template <typename Mgr>
void LoadBytes(Mgr& mgr, const std::vector<uint8_t>& bytes) {
    FileStreamEx fs;
    if (fs.Open(&bytes)) mgr.Load(fs);
}
