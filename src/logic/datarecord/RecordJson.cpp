#include "logic/datarecord/RecordJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>

#include "common/GameEnums.h"
#include "data/StaticData.h"

using nlohmann::json;

namespace {

// ---------------------------------------------------------------------------------------------
// The fields of every record, in save order. One list serves the writer and the reader.

template <class V> void Fields(AttributeDataRecord& r, V& v) {
    v("m_AttributeId", r.m_AttributeId);
    v("m_nValue", r.m_nValue);
}
template <class V> void Fields(PlayerDataRecord& r, V& v) {
    v("m_List", r.m_List);
    v("m_nWeight", r.m_nWeight);
}
template <class V> void Fields(GameTimeRecord& r, V& v) {
    v("m_Days", r.m_Days);
    v("m_Hours", r.m_Hours);
    v("m_Minutes", r.m_Minutes);
}
template <class V> void Fields(SearchItemLimitRecord& r, V& v) {
    v("m_eSearchType", r.m_eSearchType);
    v("m_nTotalNum", r.m_nTotalNum);
    v("m_nCurNum", r.m_nCurNum);
}
template <class V> void Fields(SearchItemDataRecord& r, V& v) {
    v("m_ItemId", r.m_ItemId);
    v("m_Weight", r.m_Weight);
    v("m_LimitList", r.m_LimitList);
}
template <class V> void Fields(SearchDataRecord& r, V& v) {
    v("m_nKeyId", r.m_nKeyId);
    v("m_nSearchId", r.m_nSearchId);
    v("m_CurExplore", r.m_CurExplore);
    v("m_SearchItemList", r.m_SearchItemList);
}
template <class V> void Fields(CardBaseDataRecord& r, V& v) {
    v("m_ItemId", r.m_ItemId);
    v("m_nFuncId", r.m_nFuncId);
    v("m_AttributeList", r.m_AttributeList);
    v("m_CurDuration", r.m_CurDuration);
    v("m_ObtainSpecifyProduct", r.m_ObtainSpecifyProduct);
    v("m_Fire", r.m_Fire);
}
template <class V> void Fields(CardDataRecord& r, V& v) {
    v("m_ItemId", r.m_ItemId);
    v("m_CardList", r.m_CardList);
}
template <class V> void Fields(StoveDataRecord& r, V& v) {
    v("m_nKeyId", r.m_nKeyId);
    v("m_CardId", r.m_CardId);
    v("m_CardList", r.m_CardList);
}
template <class V> void Fields(CookingTempDataRecord& r, V& v) {
    v("m_CardBase", r.m_CardBase);
    v("m_SpendTime", r.m_SpendTime);
}
template <class V> void Fields(CookingDataRecord& r, V& v) {
    v("m_nKeyId", r.m_nKeyId);
    v("m_DefaultCard", r.m_DefaultCard);
    v("m_FireCard", r.m_FireCard);
    v("m_IsFire", r.m_IsFire);
    v("m_Temperature", r.m_Temperature);
    v("m_CookingArray", r.m_CookingArray);
    v("m_CardList", r.m_CardList);
}
template <class V> void Fields(SceneDataRecord& r, V& v) {
    v("m_MainCardId", r.m_MainCardId);
    v("m_SearchData", r.m_SearchData);
    v("m_GroundList", r.m_GroundList);
    v("m_SceneList", r.m_SceneList);
    v("m_StoveList", r.m_StoveList);
    v("m_CookingList", r.m_CookingList);
}
template <class V> void Fields(SceneManagerRecord& r, V& v) {
    v("m_CurSceneId", r.m_CurSceneId);
    v("m_sceneList", r.m_sceneList);
    v("m_searchList", r.m_searchList);
}
template <class V> void Fields(StoveManagerRecord& r, V& v) {
    v("m_CardArray", r.m_CardArray);
    v("m_StoveList", r.m_StoveList);
}
template <class V> void Fields(BluePrintDataRecord& r, V& v) {
    v("m_nId", r.m_nId);
    v("m_eState", r.m_eState);
    v("m_StudyTime", r.m_StudyTime);
    v("m_AdNum", r.m_AdNum);
}
template <class V> void Fields(BluePrintManagerRecord& r, V& v) { v("m_BlueList", r.m_BlueList); }
template <class V> void Fields(AdDataRecord& r, V& v) {
    v("m_DoubleDaily", r.m_DoubleDaily);
    v("m_DateTime", r.m_DateTime);
}
template <class V> void Fields(GuideRecord& r, V& v) {
    v("m_FinishList", r.m_FinishList);
    v("m_CurFinishId", r.m_CurFinishId);
    v("m_UnFinishList", r.m_UnFinishList);
    v("m_SceneList", r.m_SceneList);
    v("m_IsGuideTips", r.m_IsGuideTips);
}
template <class V> void Fields(GameDataRecord& r, V& v) {
    v("m_PlayerData", r.m_PlayerData);
    v("m_CurTime", r.m_CurTime);
    v("m_SceneManagerData", r.m_SceneManagerData);
    v("m_StoveManagerData", r.m_StoveManagerData);
    v("m_BluePrintManagerData", r.m_BluePrintManagerData);
    v("m_GuideManagerData", r.m_GuideManagerData);
    v("m_AdDataRecord", r.m_AdDataRecord);
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    explicit Writer(std::string& out) : m_Out(out) {}

    template <class R>
    static void Object(std::string& out, R& record) {
        out += '{';
        Writer writer(out);
        Fields(record, writer);
        out += '}';
    }
    template <class R>
    static void Object(std::string& out, const std::shared_ptr<R>& record) {
        // An absent record is written as one with every field at its default.
        if (record) {
            Object(out, *record);
        } else {
            R empty;
            Object(out, empty);
        }
    }

    void operator()(std::string_view name, int32_t value) {
        Key(name);
        Integer(value);
    }
    void operator()(std::string_view name, int64_t value) {
        Key(name);
        Integer(value);
    }
    void operator()(std::string_view name, bool value) {
        Key(name);
        m_Out += value ? "true" : "false";
    }
    void operator()(std::string_view name, float value) {
        Key(name);
        if (!std::isfinite(value)) value = 0.0f;  // JSON has no infinities; the rules never make them
        if (value == 0.0f && std::signbit(value)) {
            m_Out += "-0.0";  // "-0" would read back as the integer 0
            return;
        }
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Out.append(buffer, result.ptr);
    }
    void operator()(std::string_view name, const std::vector<int32_t>& list) {
        Key(name);
        m_Out += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) m_Out += ',';
            Integer(list[i]);
        }
        m_Out += ']';
    }
    template <class R>
    void operator()(std::string_view name, const std::shared_ptr<R>& record) {
        Key(name);
        Object(m_Out, record);
    }
    template <class R>
    void operator()(std::string_view name, const std::vector<std::shared_ptr<R>>& list) {
        Key(name);
        Array(list);
    }
    template <class R, size_t N>
    void operator()(std::string_view name, const std::array<std::shared_ptr<R>, N>& list) {
        Key(name);
        Array(list);
    }

private:
    template <class L>
    void Array(const L& list) {
        m_Out += '[';
        bool first = true;
        for (const auto& item : list) {
            if (!first) m_Out += ',';
            first = false;
            Object(m_Out, item);
        }
        m_Out += ']';
    }
    void Key(std::string_view name) {
        if (!m_First) m_Out += ',';
        m_First = false;
        m_Out += '"';
        m_Out += name;
        m_Out += "\":";
    }
    template <class T>
    void Integer(T value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Out.append(buffer, result.ptr);
    }

    std::string& m_Out;
    bool m_First = true;
};

// ---------------------------------------------------------------------------------------------
// Reading

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* TypeName(const json& value) { return value.type_name(); }

class Reader {
public:
    Reader(const json& object, std::string path) : m_Object(object), m_Path(std::move(path)) {}

    template <class R>
    static void Object(const json& value, R& record, const std::string& path) {
        if (value.is_null()) {
            // An absent record: every field at its default, nested records present.
            static const json s_Empty = json::object();
            Reader reader(s_Empty, path);
            Fields(record, reader);
            return;
        }
        if (!value.is_object())
            throw FormatError(path + " should be an object, not " + TypeName(value));
        Reader reader(value, path);
        Fields(record, reader);
    }
    template <class R>
    static void Object(const json& value, std::shared_ptr<R>& record, const std::string& path) {
        record = std::make_shared<R>();
        Object(value, *record, path);
    }

    template <class T>
    void operator()(std::string_view name, T& field) {
        auto found = m_Object.find(name);
        if (found == m_Object.end()) {
            Default(field);
            return;
        }
        Read(*found, field, m_Path + "." + std::string(name));
    }

private:
    template <class R>
    void Default(std::shared_ptr<R>& record) {
        Object(json(), record, m_Path);
    }
    template <class R, size_t N>
    void Default(std::array<std::shared_ptr<R>, N>& list) {
        for (auto& item : list) Object(json(), item, m_Path);
    }
    template <class T>
    void Default(T&) {}

    template <class T>
    static T Integer(const json& value, const std::string& path) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto n = value.get<uint64_t>();
                if (n <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n);
            } else {
                const auto n = value.get<int64_t>();
                if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max()) return static_cast<T>(n);
            }
            throw FormatError(path + " is out of range");
        }
        throw FormatError(path + " should be a whole number, not " + TypeName(value));
    }

    static void Read(const json& value, int32_t& field, const std::string& path) { field = Integer<int32_t>(value, path); }
    static void Read(const json& value, int64_t& field, const std::string& path) { field = Integer<int64_t>(value, path); }
    static void Read(const json& value, bool& field, const std::string& path) {
        if (!value.is_boolean()) throw FormatError(path + " should be true or false, not " + TypeName(value));
        field = value.get<bool>();
    }
    static void Read(const json& value, float& field, const std::string& path) {
        if (!value.is_number()) throw FormatError(path + " should be a number, not " + TypeName(value));
        const double d = value.get<double>();
        // Up to half a step above the largest float still rounds to it.
        constexpr double kLimit = 3.4028235677973366e38;
        if (!(std::fabs(d) < kLimit)) throw FormatError(path + " is out of range");
        field = static_cast<float>(d);
    }
    static void Read(const json& value, std::vector<int32_t>& list, const std::string& path) {
        if (!value.is_array()) throw FormatError(path + " should be an array, not " + TypeName(value));
        list.clear();
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            list.push_back(Integer<int32_t>(value[i], path + "[" + std::to_string(i) + "]"));
    }
    template <class R>
    static void Read(const json& value, std::shared_ptr<R>& record, const std::string& path) {
        Object(value, record, path);
    }
    template <class R>
    static void Read(const json& value, std::vector<std::shared_ptr<R>>& list, const std::string& path) {
        if (!value.is_array()) throw FormatError(path + " should be an array, not " + TypeName(value));
        list.clear();
        list.reserve(value.size());  // bounded by the elements actually present in the text
        for (size_t i = 0; i < value.size(); ++i) {
            std::shared_ptr<R> item;
            Object(value[i], item, path + "[" + std::to_string(i) + "]");
            list.push_back(std::move(item));
        }
    }
    template <class R, size_t N>
    static void Read(const json& value, std::array<std::shared_ptr<R>, N>& list, const std::string& path) {
        if (!value.is_array()) throw FormatError(path + " should be an array, not " + TypeName(value));
        if (value.size() > N)
            throw FormatError(path + " has " + std::to_string(value.size()) + " entries, at most " +
                              std::to_string(N) + " are allowed");
        for (size_t i = 0; i < N; ++i) {
            if (i < value.size()) {
                Object(value[i], list[i], path + "[" + std::to_string(i) + "]");
            } else {
                Object(json(), list[i], path);
            }
        }
    }

    const json& m_Object;
    std::string m_Path;
};

// The deepest nesting of brackets outside strings; stops counting once past the limit.
bool DepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Checking against the tables

template <class E>
bool IsNamed(int32_t value) {
    using U = std::underlying_type_t<E>;
    if (value < static_cast<int32_t>(std::numeric_limits<U>::min()) ||
        value > static_cast<int32_t>(std::numeric_limits<U>::max()))
        return false;
    const auto name = EnumName(static_cast<E>(static_cast<U>(value)));
    return !name.empty() && name != "Max" && name != "None";
}

class Validator {
public:
    bool ok = true;
    std::string error;

    void Fail(const std::string& why) {
        if (ok) error = why;
        ok = false;
    }
    void Card(int32_t id, const char* where) {
        if (id != 0 && !StaticData::CardMgr().GetCardInfo(id))
            Fail(std::string(where) + " names card " + std::to_string(id) + ", which the card table does not have");
    }
    void Instance(const CardBaseDataRecordPtr& r, const char* where) {
        if (!r) return;
        Card(r->m_ItemId, where);
        for (const auto& a : r->m_AttributeList)
            if (a && !IsNamed<ComAttributeType>(a->m_AttributeId))
                Fail(std::string(where) + " has an unknown card attribute " + std::to_string(a->m_AttributeId));
    }
    void Stack(const CardDataRecordPtr& r, const char* where) {
        if (!r) return;
        Card(r->m_ItemId, where);
        for (const auto& c : r->m_CardList) Instance(c, where);
    }
    void Store(const StoveDataRecordPtr& r, const char* where) {
        if (!r) return;
        Card(r->m_CardId, where);
        for (const auto& s : r->m_CardList) Stack(s, where);
    }
    void Search(const SearchDataRecordPtr& r) {
        if (!r) return;
        for (const auto& item : r->m_SearchItemList) {
            if (!item) continue;
            Card(item->m_ItemId, "a search item");
            for (const auto& limit : item->m_LimitList)
                if (limit && !IsNamed<SearchType>(limit->m_eSearchType))
                    Fail("a search limit has an unknown kind " + std::to_string(limit->m_eSearchType));
        }
    }
};

}  // namespace

namespace RecordJson {

std::string Write(const GameDataRecord& record) {
    std::string out;
    out.reserve(1 << 16);
    Writer::Object(out, const_cast<GameDataRecord&>(record));
    return out;
}

std::optional<GameDataRecordPtr> Read(std::string_view text, std::string& error) {
    if (!DepthWithin(text, kMaxDepth)) {
        error = "the save nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        const json root = json::parse(text.begin(), text.end());
        if (!root.is_object()) {
            error = std::string("the save should be an object, not ") + root.type_name();
            return std::nullopt;
        }
        auto record = std::make_shared<GameDataRecord>();
        Reader::Object(root, *record, "save");
        return record;
    } catch (const json::exception& e) {
        error = std::string("the save is not valid JSON: ") + e.what();
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

bool Validate(const GameDataRecord& record, std::string& error) {
    Validator v;
    if (const auto& t = record.m_CurTime) {
        if (t->m_Days < 1 || t->m_Days > 31 || t->m_Hours < 0 || t->m_Hours > 23 || t->m_Minutes < 0 ||
            t->m_Minutes > 59)
            v.Fail("the clock " + std::to_string(t->m_Days) + " " + std::to_string(t->m_Hours) + ":" +
                   std::to_string(t->m_Minutes) + " is not a time of a game day");
    }
    if (const auto& p = record.m_PlayerData) {
        for (const auto& a : p->m_List)
            if (a && !IsNamed<AttributeType>(a->m_AttributeId))
                v.Fail("the player has an unknown attribute " + std::to_string(a->m_AttributeId));
    }
    if (const auto& s = record.m_SceneManagerData) {
        std::unordered_set<int32_t> saved;
        for (const auto& scene : s->m_sceneList) {
            if (!scene) continue;
            // A scene is known by its own search record's id; its card is the place's card.
            const int32_t sceneId = scene->m_SearchData ? scene->m_SearchData->m_nSearchId : 0;
            if (!StaticData::SceneMgr().GetSceneInfo(sceneId))
                v.Fail("a saved scene names scene " + std::to_string(sceneId) +
                       ", which the scene table does not have");
            v.Card(scene->m_MainCardId, "a saved scene");
            saved.insert(sceneId);
            v.Search(scene->m_SearchData);
            for (const auto& stack : scene->m_GroundList) v.Stack(stack, "the ground row");
            for (const auto& stack : scene->m_SceneList) v.Stack(stack, "the scene row");
            for (const auto& store : scene->m_StoveList) v.Store(store, "a container");
            for (const auto& cooking : scene->m_CookingList) {
                if (!cooking) continue;
                v.Instance(cooking->m_DefaultCard, "a cooking range");
                v.Instance(cooking->m_FireCard, "a cooking range's fire");
                for (const auto& slot : cooking->m_CookingArray)
                    if (slot) v.Instance(slot->m_CardBase, "a cooking slot");
                for (const auto& card : cooking->m_CardList) v.Instance(card, "a cooking range");
            }
        }
        if (!saved.count(s->m_CurSceneId))
            v.Fail("the current scene " + std::to_string(s->m_CurSceneId) + " is not among the saved scenes");
        for (const auto& search : s->m_searchList) v.Search(search);
    }
    if (const auto& h = record.m_StoveManagerData) {
        for (const auto& slot : h->m_CardArray) v.Stack(slot, "a hand slot");
        for (const auto& store : h->m_StoveList) v.Store(store, "a carried container");
    }
    if (const auto& b = record.m_BluePrintManagerData) {
        int studying = 0;
        for (const auto& bp : b->m_BlueList) {
            if (!bp) continue;
            if (!StaticData::BluePrintMgr().GetBluePrintInfo(bp->m_nId))
                v.Fail("a saved blueprint names blueprint " + std::to_string(bp->m_nId) +
                       ", which the blueprint table does not have");
            if (bp->m_eState < 0 || bp->m_eState >= static_cast<int32_t>(BluePrintStudyProgress::Max))
                v.Fail("blueprint " + std::to_string(bp->m_nId) + " has an unknown state " + std::to_string(bp->m_eState));
            if (bp->m_StudyTime < 0 || bp->m_AdNum < 0)
                v.Fail("blueprint " + std::to_string(bp->m_nId) + " has a negative study time or count");
            if (bp->m_eState == static_cast<int32_t>(BluePrintStudyProgress::Studying)) ++studying;
        }
        if (studying > 1) v.Fail("more than one blueprint is being studied");
    }
    if (const auto& a = record.m_AdDataRecord) {
        if (a->m_DoubleDaily < 0) v.Fail("the daily doubling count is negative");
    }
    if (!v.ok) error = v.error;
    return v.ok;
}

}  // namespace RecordJson
