/*
 * Turns a GameDataRecord tree into JSON text and back, and checks a loaded tree against the game's
 * tables. The Fields overloads name the members of each record once, and three visitors run over
 * them: Writer appends text, SlotFinder finds the field for a member name, and FillMissing creates
 * absent nested records. Read lets jsonscan::Scan send events to SaxBuilder, whose stack of
 * frames, one per open object or array, stores values straight into the records. Read checks
 * shape, number ranges and size; Validate is a separate call for ids, enumerations and the clock.
 */
#include "logic/datarecord/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>

#include "common/GameEnums.h"
#include "data/StaticData.h"
#include "logic/datarecord/JsonScan.h"
#include "logic/game/GameLogic.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The fields of every record, in save order. One list serves the writer and the reader.

template <class V>
void Fields(AttributeDataRecord& r, V& v) {
    // The text is the member's key in the save and the call order is the order written. Reading
    // matches by name, so calls may be reordered freely, but after a renamed key the old member is
    // skipped and the field keeps its default.
    v("m_AttributeId", r.m_AttributeId);
    v("m_nValue", r.m_nValue);
}
template <class V>
void Fields(PlayerDataRecord& r, V& v) {
    v("m_List", r.m_List);
    // Parsed like any other member, so a value of the wrong type still refuses the save, and then
    // set to 0 by Read.
    v("m_nWeight", r.m_nWeight);
}
template <class V>
void Fields(GameTimeRecord& r, V& v) {
    v("m_Days", r.m_Days);
    v("m_Hours", r.m_Hours);
    v("m_Minutes", r.m_Minutes);
    v("m_GameDay", r.m_GameDay);
}
template <class V>
void Fields(SearchItemLimitRecord& r, V& v) {
    // Held as a plain whole number; Validate is what checks that it names a SearchType.
    v("m_eSearchType", r.m_eSearchType);
    v("m_nTotalNum", r.m_nTotalNum);
    v("m_nCurNum", r.m_nCurNum);
}
template <class V>
void Fields(SearchItemDataRecord& r, V& v) {
    v("m_ItemId", r.m_ItemId);
    v("m_Weight", r.m_Weight);
    v("m_LimitList", r.m_LimitList);
}
template <class V>
void Fields(SearchDataRecord& r, V& v) {
    v("m_nKeyId", r.m_nKeyId);
    // Under a scene record this id is what Validate takes as the scene's identity and compares
    // with m_CurSceneId.
    v("m_nSearchId", r.m_nSearchId);
    v("m_CurExplore", r.m_CurExplore);
    v("m_SearchItemList", r.m_SearchItemList);
}
template <class V>
void Fields(CardBaseDataRecord& r, V& v) {
    v("m_ItemId", r.m_ItemId);
    v("m_nFuncId", r.m_nFuncId);
    v("m_AttributeList", r.m_AttributeList);
    v("m_CurDuration", r.m_CurDuration);
    v("m_ObtainSpecifyProduct", r.m_ObtainSpecifyProduct);
    v("m_Fire", r.m_Fire);
}
template <class V>
void Fields(CardDataRecord& r, V& v) {
    v("m_ItemId", r.m_ItemId);
    v("m_CardList", r.m_CardList);
}
template <class V>
void Fields(StoveDataRecord& r, V& v) {
    v("m_nKeyId", r.m_nKeyId);
    v("m_CardId", r.m_CardId);
    v("m_CardList", r.m_CardList);
}
template <class V>
void Fields(CookingTempDataRecord& r, V& v) {
    v("m_CardBase", r.m_CardBase);
    v("m_SpendTime", r.m_SpendTime);
}
template <class V>
void Fields(CookingDataRecord& r, V& v) {
    v("m_nKeyId", r.m_nKeyId);
    v("m_DefaultCard", r.m_DefaultCard);
    v("m_FireCard", r.m_FireCard);
    v("m_IsFire", r.m_IsFire);
    v("m_Temperature", r.m_Temperature);
    v("m_CookingArray", r.m_CookingArray);
    v("m_CardList", r.m_CardList);
}
template <class V>
void Fields(SceneDataRecord& r, V& v) {
    v("m_MainCardId", r.m_MainCardId);
    v("m_SearchData", r.m_SearchData);
    v("m_GroundList", r.m_GroundList);
    v("m_SceneList", r.m_SceneList);
    v("m_StoveList", r.m_StoveList);
    v("m_CookingList", r.m_CookingList);
}
template <class V>
void Fields(SceneManagerRecord& r, V& v) {
    v("m_CurSceneId", r.m_CurSceneId);
    v("m_sceneList", r.m_sceneList);
    v("m_searchList", r.m_searchList);
}
template <class V>
void Fields(StoveManagerRecord& r, V& v) {
    v("m_CardArray", r.m_CardArray);
    v("m_StoveList", r.m_StoveList);
}
template <class V>
void Fields(BluePrintDataRecord& r, V& v) {
    v("m_nId", r.m_nId);
    v("m_eState", r.m_eState);
    v("m_StudyTime", r.m_StudyTime);
    v("m_AdNum", r.m_AdNum);
}
template <class V>
void Fields(BluePrintManagerRecord& r, V& v) {
    v("m_BlueList", r.m_BlueList);
}
template <class V>
void Fields(AdDataRecord& r, V& v) {
    v("m_DoubleDaily", r.m_DoubleDaily);
    v("m_DateTime", r.m_DateTime);
}
template <class V>
void Fields(GuideRecord& r, V& v) {
    v("m_FinishList", r.m_FinishList);
    v("m_CurFinishId", r.m_CurFinishId);
    v("m_UnFinishList", r.m_UnFinishList);
    v("m_SceneList", r.m_SceneList);
    v("m_IsGuideTips", r.m_IsGuideTips);
}
template <class V>
void Fields(RunRecord& r, V& v) {
    v("m_Seed", r.m_Seed);
    v("m_Daily", r.m_Daily);
    v("m_Practice", r.m_Practice);
    v("m_StartMinutes", r.m_StartMinutes);
    v("m_StartedAt", r.m_StartedAt);
    v("m_NextId", r.m_NextId);
    v("m_Random", r.m_Random);
}
template <class V>
void Fields(GameDataRecord& r, V& v) {
    // Top level of the save. Reading creates whichever of these nested records the text leaves
    // out, so none of the pointers is null after a successful Read.
    v("m_PlayerData", r.m_PlayerData);
    v("m_CurTime", r.m_CurTime);
    v("m_SceneManagerData", r.m_SceneManagerData);
    v("m_StoveManagerData", r.m_StoveManagerData);
    v("m_BluePrintManagerData", r.m_BluePrintManagerData);
    v("m_GuideManagerData", r.m_GuideManagerData);
    v("m_AdDataRecord", r.m_AdDataRecord);
    v("m_RunData", r.m_RunData);
}

// ---------------------------------------------------------------------------------------------
// Writing

// Writes into `out`; with a sink, every whole piece of the text goes to it as soon as it is
// written (between records), so what follows is written while the sink works on the pieces.
class Writer {
public:
    Writer(std::string& out, RecordJson::TextSink* sink) : m_Out(out), m_Sink(sink) {}

    template <class R>
    static void Object(std::string& out, R& record, RecordJson::TextSink* sink = nullptr) {
        out += '{';
        Writer writer(out, sink);
        // A nested object gets a Writer of its own because m_First belongs to a single object,
        // while all of them append to the same string.
        Fields(record, writer);
        out += '}';
    }
    template <class R>
    static void Object(std::string& out, const std::shared_ptr<R>& record, RecordJson::TextSink* sink) {
        // An absent record is written as one with every field at its default.
        if (record) {
            Object(out, *record, sink);
        } else {
            // Nested pointers in this empty record are null too, so the call comes back here for
            // each level below. It ends because no record holds its own type through a pointer;
            // one that did would recurse without end.
            R empty;
            Object(out, empty, sink);
        }
    }
    // Hands the sink every whole piece written so far and keeps the rest.
    static void Spill(std::string& out, RecordJson::TextSink* sink) {
        // Without a sink the whole text stays in `out`.
        if (!sink) return;
        const size_t piece = sink->PieceBytes();
        // Waiting for two pieces keeps the erase below from running for every small record. With
        // pieces of 100 bytes, 199 bytes stay put, while 250 bytes send two pieces and keep the
        // last 50. PieceBytes() must not be 0, since the next line divides by it.
        if (out.size() < 2 * piece) return;
        const size_t whole = out.size() / piece * piece;
        // The views point into `out`, which is erased right after the loop, so a sink that needs
        // the bytes later has to copy them inside Piece.
        for (size_t at = 0; at < whole; at += piece) sink->Piece(std::string_view(out).substr(at, piece));
        out.erase(0, whole);
    }

    // Each field type that Fields passes needs an overload here and a Bind in SlotFinder;
    // FillMissing takes new types through its catch-all.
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
        // Gives the shortest digits that read back to the same float, whatever the locale. 0.1f
        // becomes "0.1" and 1.0f becomes "1" with no point, which is why ObjectFrame::Integer also
        // accepts whole numbers for float fields.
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
        Object(m_Out, record, m_Sink);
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
            Object(m_Out, item, m_Sink);
            // Cutting here is fine even deep inside nested objects, because the text is only ever
            // appended to. Commas are decided by flags and not by looking at the end of `out`,
            // which may just have been handed away.
            Spill(m_Out, m_Sink);
        }
        m_Out += ']';
    }
    void Key(std::string_view name) {
        if (!m_First) m_Out += ',';
        m_First = false;
        m_Out += '"';
        // Names go out unescaped, so the keys listed in Fields must not contain quotes,
        // backslashes or control characters.
        m_Out += name;
        m_Out += "\":";
    }
    template <class T>
    void Integer(T value) {
        // The longest value, the smallest int64_t, takes 20 characters with its sign, so the
        // conversion cannot run out of room.
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Out.append(buffer, result.ptr);
    }

    std::string& m_Out;
    RecordJson::TextSink* m_Sink = nullptr;
    bool m_First = true;
};

// ---------------------------------------------------------------------------------------------
// Reading

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a value sits in the save ("save.m_SceneManagerData.m_sceneList[3]"), spelled out only
// when a reason is written, so reading a good save builds no path texts.
struct Path {
    // Not owned. The parent has to outlive this path and stay at the same address; frames meet
    // this by living on the heap and being closed innermost first.
    const Path* parent = nullptr;
    // A view as well: for a member it points at the m_Key of the frame that is reading the
    // enclosing object.
    std::string_view name;
    size_t index = 0;
    bool isIndex = false;

    Path Member(std::string_view member) const { return {this, member, 0, false}; }
    Path Element(size_t i) const { return {this, {}, i, true}; }
    std::string Text() const {
        // Builds from the root down: "save", then "save.m_List" for a member, then
        // "save.m_List[2]" for its third element.
        std::string text = parent ? parent->Text() : std::string();
        if (isIndex) return text + "[" + std::to_string(index) + "]";
        return parent ? text + "." + std::string(name) : std::string(name);
    }
};

// Gives every nested record that is missing one with its defaults.
struct FillMissing {
    // Declared without a body because it calls DefaultRecord, which itself uses FillMissing.
    template <class C>
    void operator()(std::string_view, std::shared_ptr<C>& record);
    template <class C, size_t N>
    void operator()(std::string_view, std::array<std::shared_ptr<C>, N>& list);
    // Catch-all for plain values and vectors, which are left as they are. Pointers and fixed
    // arrays go to the two overloads above, since those are more specialized. Entries of a vector
    // need no filling here, as the frame that read each one has already done it.
    template <class T>
    void operator()(std::string_view, T&) {}
};

// What an absent record (left out, or null) reads as: every field at its default and every
// nested record present, down to the last level.
template <class R>
std::shared_ptr<R> DefaultRecord() {
    auto record = std::make_shared<R>();
    FillMissing fill;
    // Recurses through FillMissing until it reaches records without nested pointers.
    Fields(*record, fill);
    return record;
}

template <class C>
void FillMissing::operator()(std::string_view, std::shared_ptr<C>& record) {
    // Only a null pointer is replaced; a record that was read keeps its values.
    if (!record) record = DefaultRecord<C>();
}
template <class C, size_t N>
void FillMissing::operator()(std::string_view, std::array<std::shared_ptr<C>, N>& list) {
    for (auto& item : list)
        if (!item) item = DefaultRecord<C>();
}

// ---------------------------------------------------------------------------------------------
// Reading straight from the parser's events into the records, without a document in between.

class Frame {
public:
    explicit Frame(Path path) : m_Path(path) {}
    virtual ~Frame() = default;
    const Path& Where() const { return m_Path; }

    // A member name (objects only).
    virtual void Key(std::string_view) {}
    // isUnsigned says which argument holds the number: unsignedValue when true, value when false.
    // SaxBuilder passes 0 for the other one.
    virtual void Integer(int64_t value, bool isUnsigned, uint64_t unsignedValue) = 0;
    // Carries both the parsed double and the original digits, because CheckedFloat prefers to
    // convert from the digits.
    virtual void Float(double value, std::string_view text) = 0;
    virtual void Bool(bool value) = 0;
    virtual void Null() = 0;
    virtual void String() = 0;
    // A nested object or array starts: the frame that reads it.
    virtual std::unique_ptr<Frame> StartObject() = 0;
    virtual std::unique_ptr<Frame> StartArray() = 0;
    // Called once when the object or array closes, while the frame is still on the stack.
    virtual void End() {}
    // True for a frame that keeps each number it is given (a list of whole numbers).
    virtual bool KeepsNumbers() const { return false; }

protected:
    // Throws instead of returning; SaxBuilder::Run catches it and turns it into the error text.
    [[noreturn]] void Wrong(const Path& path, const char* expected, const char* found) const {
        throw FormatError(path.Text() + " should be " + expected + ", not " + found);
    }
    // Paths of child frames point at this member, so a frame must not be moved or copied while a
    // child is open.
    Path m_Path;
};

// Swallows a value nobody reads (a member that matches no field).
class SkipFrame : public Frame {
public:
    using Frame::Frame;
    void Integer(int64_t, bool, uint64_t) override {}
    void Float(double, std::string_view) override {}
    void Bool(bool) override {}
    void Null() override {}
    void String() override {}
    // A nested value gets a frame too, although nothing is stored, so that each closing event pops
    // exactly the frame its opening event pushed.
    std::unique_ptr<Frame> StartObject() override { return std::make_unique<SkipFrame>(m_Path); }
    std::unique_ptr<Frame> StartArray() override { return std::make_unique<SkipFrame>(m_Path); }
};

// Returns the number as a T or throws if it does not fit. For int32_t, 2147483647 passes and
// 2147483648 is refused. The unsigned branch compares as uint64_t, so a number above the int64_t
// range cannot wrap to a negative one and slip through.
template <class T>
T CheckedInteger(int64_t value, bool isUnsigned, uint64_t unsignedValue, const Path& path) {
    if (isUnsigned) {
        if (unsignedValue <= static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return static_cast<T>(unsignedValue);
    } else if (value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max()) {
        return static_cast<T>(value);
    }
    throw FormatError(path.Text() + " is out of range");
}

float CheckedFloat(double value, std::string_view text, const Path& path) {
    float f = 0.0f;
    // The text itself, so a float written by its shortest digits reads back bit for bit.
    auto result = std::from_chars(text.data(), text.data() + text.size(), f);
    // Accepted only if the whole text was used and the result is finite; anything else falls back
    // to the parsed double below.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(f)) return f;
    // Up to half a step above the largest float still rounds to it.
    constexpr double kLimit = 3.4028235677973366e38;
    // Written as a negated less-than so that NaN, for which the comparison is false, is refused as
    // well. 1e39 is refused, while 1e-60 is too small for a float and ends up as 0.
    if (!(std::fabs(value) < kLimit)) throw FormatError(path.Text() + " is out of range");
    return static_cast<float>(value);
}

// Declared early because ObjectFrame::OpenRecord needs it to open frames for other record types,
// while its body needs ObjectFrame.
template <class R>
std::unique_ptr<Frame> MakeObjectFrame(R& record, const Path& path);

// The fields of one record, bound by member name.
template <class R>
class ObjectFrame : public Frame {
public:
    ObjectFrame(R& record, Path path) : Frame(path), m_Record(record) {}

    // Finds the field for the value that follows by running Fields with a SlotFinder. The value
    // events that come next act on m_Slot alone and do not look at the name again, except to
    // report an error.
    void Key(std::string_view name) override {
        m_Key.assign(name);
        // Cleared first, so that an unknown name leaves Kind::None and its value is skipped
        // instead of landing in the previous member's field.
        m_Slot = Slot{};
        SlotFinder finder{m_Key, m_Slot};
        Fields(m_Record, finder);
    }
    void Integer(int64_t value, bool isUnsigned, uint64_t unsignedValue) override {
        // Cheap to make before it is needed: it holds only pointers and a view, and the text is
        // built only when an error is thrown.
        const Path path = Member();
        switch (m_Slot.kind) {
            case Kind::I32:
                *static_cast<int32_t*>(m_Slot.ptr) =
                    CheckedInteger<int32_t>(value, isUnsigned, unsignedValue, path);
                break;
            case Kind::I64:
                *static_cast<int64_t*>(m_Slot.ptr) =
                    CheckedInteger<int64_t>(value, isUnsigned, unsignedValue, path);
                break;
            // No range check is needed, as even the largest uint64_t, about 1.8e19, lies far below
            // the largest float. Large numbers may lose their low digits.
            case Kind::F32:
                *static_cast<float*>(m_Slot.ptr) =
                    isUnsigned ? static_cast<float>(unsignedValue) : static_cast<float>(value);
                break;
            case Kind::None:
                break;
            default:
                // Reached for a bool, a nested record or a list, none of which accepts a number.
                Wrong(path, Expected(), "number");
        }
    }
    void Float(double value, std::string_view text) override {
        const Path path = Member();
        if (m_Slot.kind == Kind::F32) {
            *static_cast<float*>(m_Slot.ptr) = CheckedFloat(value, text, path);
        } else if (m_Slot.kind != Kind::None) {
            Wrong(path, Expected(), "number");
        }
    }
    void Bool(bool value) override {
        if (m_Slot.kind == Kind::Bool) {
            *static_cast<bool*>(m_Slot.ptr) = value;
        } else if (m_Slot.kind != Kind::None) {
            Wrong(Member(), Expected(), "boolean");
        }
    }
    // Null is accepted for a nested record or an unknown member; for a number, a bool or a list it
    // refuses the save.
    void Null() override {
        // An absent record reads as one with every field at its default (filled at the end).
        if (m_Slot.kind != Kind::None && m_Slot.kind != Kind::Record) Wrong(Member(), Expected(), "null");
    }
    void String() override {
        if (m_Slot.kind != Kind::None) Wrong(Member(), Expected(), "string");
    }
    std::unique_ptr<Frame> StartObject() override {
        if (m_Slot.kind == Kind::None) return std::make_unique<SkipFrame>(m_Path);
        if (m_Slot.kind != Kind::Record) Wrong(Member(), Expected(), "object");
        // `open` was chosen by Bind together with the pointer, so it knows the real type behind
        // the void*.
        return m_Slot.open(m_Slot.ptr, Member());
    }
    std::unique_ptr<Frame> StartArray() override {
        if (m_Slot.kind == Kind::None) return std::make_unique<SkipFrame>(m_Path);
        if (m_Slot.kind != Kind::List) Wrong(Member(), Expected(), "array");
        return m_Slot.open(m_Slot.ptr, Member());
    }
    void End() override {
        // Members that were missing take their defaults; nested records are always present.
        FillMissing fill;
        Fields(m_Record, fill);
    }

private:
    // I32, I64, F32 and Bool are stored at once through the pointer. Record and List are opened as
    // a new frame, and None marks a name that matches no field.
    enum class Kind { None, I32, I64, F32, Bool, Record, List };
    struct Slot {
        Kind kind = Kind::None;
        // Points at the field inside m_Record; it must be cast back to exactly the type that the
        // matching Bind received.
        void* ptr = nullptr;
        // Set for Record and List only, and null for plain values.
        std::unique_ptr<Frame> (*open)(void*, const Path&) = nullptr;
        const char* expected = "";
    };

    struct SlotFinder {
        const std::string& key;
        Slot& slot;
        bool found = false;
        template <class T>
        void operator()(std::string_view name, T& field) {
            // Fields has no early exit, so this still runs for the members after a match; `found`
            // spares them the name comparison.
            if (found || name != key) return;
            found = true;
            Bind(field);
        }
        void Bind(int32_t& f) { slot = {Kind::I32, &f, nullptr, "a whole number"}; }
        void Bind(int64_t& f) { slot = {Kind::I64, &f, nullptr, "a whole number"}; }
        void Bind(float& f) { slot = {Kind::F32, &f, nullptr, "a number"}; }
        void Bind(bool& f) { slot = {Kind::Bool, &f, nullptr, "true or false"}; }
        void Bind(std::vector<int32_t>& f) { slot = {Kind::List, &f, &OpenIntList, "an array"}; }
        template <class C>
        void Bind(std::shared_ptr<C>& f) {
            slot = {Kind::Record, &f, &OpenRecord<C>, "an object"};
        }
        template <class C>
        void Bind(std::vector<std::shared_ptr<C>>& f) {
            slot = {Kind::List, &f, &OpenRecordList<C>, "an array"};
        }
        template <class C, size_t N>
        void Bind(std::array<std::shared_ptr<C>, N>& f) {
            slot = {Kind::List, &f, &OpenRecordArray<C, N>, "an array"};
        }
    };

    template <class C>
    static std::unique_ptr<Frame> OpenRecord(void* ptr, const Path& path) {
        auto& record = *static_cast<std::shared_ptr<C>*>(ptr);
        // Always a new record, so if a member name comes twice the second object replaces the
        // first and their fields do not mix.
        record = std::make_shared<C>();
        return MakeObjectFrame(*record, path);
    }
    // The list openers are defined further down, after the list frames they create.
    static std::unique_ptr<Frame> OpenIntList(void* ptr, const Path& path);
    template <class C>
    static std::unique_ptr<Frame> OpenRecordList(void* ptr, const Path& path);
    template <class C, size_t N>
    static std::unique_ptr<Frame> OpenRecordArray(void* ptr, const Path& path);

    Path Member() const { return m_Path.Member(m_Key); }
    const char* Expected() const { return m_Slot.expected; }

    R& m_Record;
    // A copy of the name, since child paths keep a view of it. It stays unchanged while a child is
    // open, because this frame gets its next Key only after the child has closed.
    std::string m_Key;
    Slot m_Slot;
};

// A list of whole numbers.
class IntListFrame : public Frame {
public:
    // Emptied first, so a list that comes twice holds only the numbers of the last one.
    IntListFrame(std::vector<int32_t>& list, Path path) : Frame(path), m_List(list) { m_List.clear(); }
    bool KeepsNumbers() const override { return true; }
    void Integer(int64_t value, bool isUnsigned, uint64_t unsignedValue) override {
        // The current size is the index of the entry being read, so after two good numbers an
        // error names element [2].
        m_List.push_back(
            CheckedInteger<int32_t>(value, isUnsigned, unsignedValue, m_Path.Element(m_List.size())));
    }
    void Float(double, std::string_view) override {
        Wrong(m_Path.Element(m_List.size()), "a whole number", "number");
    }
    void Bool(bool) override { Wrong(m_Path.Element(m_List.size()), "a whole number", "boolean"); }
    void Null() override { Wrong(m_Path.Element(m_List.size()), "a whole number", "null"); }
    void String() override { Wrong(m_Path.Element(m_List.size()), "a whole number", "string"); }
    std::unique_ptr<Frame> StartObject() override {
        Wrong(m_Path.Element(m_List.size()), "a whole number", "object");
        // Not reached, as Wrong throws.
        return nullptr;
    }
    std::unique_ptr<Frame> StartArray() override {
        Wrong(m_Path.Element(m_List.size()), "a whole number", "array");
        return nullptr;
    }

private:
    std::vector<int32_t>& m_List;
};

// A list (or a fixed-size array) of records.
template <class C, size_t N = 0>
class RecordListFrame : public Frame {
public:
    using List =
        std::conditional_t<N == 0, std::vector<std::shared_ptr<C>>, std::array<std::shared_ptr<C>, N>>;
    // N of 0 stands for a vector that grows as entries arrive; any other N is a fixed array with
    // exactly that many places.
    RecordListFrame(List& list, Path path) : Frame(path), m_List(list) {
        if constexpr (N == 0) {
            m_List.clear();
        } else {
            // Drops entries left by an earlier list under the same name, so that places not read
            // this time get defaults in End.
            for (auto& item : m_List) item.reset();
        }
    }
    void Integer(int64_t, bool, uint64_t) override { Wrong(Here(), "an object", "number"); }
    void Float(double, std::string_view) override { Wrong(Here(), "an object", "number"); }
    void Bool(bool) override { Wrong(Here(), "an object", "boolean"); }
    void String() override { Wrong(Here(), "an object", "string"); }
    std::unique_ptr<Frame> StartArray() override {
        Wrong(Here(), "an object", "array");
        return nullptr;
    }
    // A null keeps its place in the list, so the entries after it do not shift.
    void Null() override { Next() = DefaultRecord<C>(); }
    std::unique_ptr<Frame> StartObject() override {
        std::shared_ptr<C>& item = Next();
        item = std::make_shared<C>();
        // The new frame refers to the record itself and not to the pointer in the list, so it does
        // not depend on where the list keeps its entries.
        return MakeObjectFrame(*item, m_ElementPath);
    }
    void End() override {
        if constexpr (N != 0) {
            // With N of 4 and two entries read, places 2 and 3 get default records, so the array
            // has no null entry once it is closed.
            for (size_t i = m_Count; i < N; ++i) m_List[i] = DefaultRecord<C>();
        }
    }

private:
    Path Here() const { return m_Path.Element(m_Count); }
    // Returns the place for the next entry. The path is taken before m_Count moves on, so it
    // carries this entry's own index. With a vector the reference is good only until the next
    // entry is added.
    std::shared_ptr<C>& Next() {
        m_ElementPath = m_Path.Element(m_Count);
        if constexpr (N == 0) {
            ++m_Count;
            return m_List.emplace_back();
        } else {
            // Checked before the place is used, so an entry too many is refused and never written
            // past the end of the array.
            if (m_Count >= N)
                throw FormatError(m_Path.Text() + " has more than " + std::to_string(N) +
                                  " entries, at most " + std::to_string(N) + " are allowed");
            return m_List[m_Count++];
        }
    }

    List& m_List;
    size_t m_Count = 0;
    Path m_ElementPath;
};

template <class R>
std::unique_ptr<Frame> ObjectFrame<R>::OpenIntList(void* ptr, const Path& path) {
    return std::make_unique<IntListFrame>(*static_cast<std::vector<int32_t>*>(ptr), path);
}
template <class R>
template <class C>
std::unique_ptr<Frame> ObjectFrame<R>::OpenRecordList(void* ptr, const Path& path) {
    return std::make_unique<RecordListFrame<C>>(*static_cast<std::vector<std::shared_ptr<C>>*>(ptr), path);
}
template <class R>
template <class C, size_t N>
std::unique_ptr<Frame> ObjectFrame<R>::OpenRecordArray(void* ptr, const Path& path) {
    return std::make_unique<RecordListFrame<C, N>>(*static_cast<std::array<std::shared_ptr<C>, N>*>(ptr),
                                                   path);
}

template <class R>
std::unique_ptr<Frame> MakeObjectFrame(R& record, const Path& path) {
    return std::make_unique<ObjectFrame<R>>(record, path);
}

// Drives the frames from the reader's events; the first refusal stops the reading.
class SaxBuilder {
public:
    // The record is only referenced and must outlive the builder. After a failure it may be half
    // filled, so Read drops it.
    explicit SaxBuilder(GameDataRecord& root) : m_Root(root) {}

    std::string error;

    // Each event method returns false once the save is refused, which is how the scanner learns to
    // stop.
    bool Null() {
        // A null in a list of records builds one with its defaults: it counts like an object.
        if (!Count()) return false;
        return Run([&] { Top().Null(); }, "null");
    }
    bool Bool(bool value) {
        return Run([&] { Top().Bool(value); }, "boolean");
    }
    bool Integer(int64_t value) {
        // The empty check comes first because Top() needs a frame; without one, Run reports the
        // error. Numbers for single fields are not counted, since they take no extra memory.
        if (!m_Stack.empty() && Top().KeepsNumbers() && !Count()) return false;
        return Run([&] { Top().Integer(value, false, 0); }, "number");
    }
    bool Unsigned(uint64_t value) {
        if (!m_Stack.empty() && Top().KeepsNumbers() && !Count()) return false;
        return Run([&] { Top().Integer(0, true, value); }, "number");
    }
    bool Float(double value, std::string_view text) {
        return Run([&] { Top().Float(value, text); }, "number");
    }
    bool String(std::string_view) {
        return Run([&] { Top().String(); }, "string");
    }
    bool StartObject() {
        // Counted before any record is created, and inside skipped members too. A root object
        // holding one list of three whole numbers uses four entries: itself and the numbers.
        if (!Count()) return false;
        if (m_Stack.empty()) {
            // An empty stack after m_Started means the root object has already been closed.
            if (m_Started) return Fail("the save has more than one value");
            m_Started = true;
            m_Stack.push_back(MakeObjectFrame(m_Root, m_RootPath));
            return true;
        }
        // The child frame is made before the push. If the current frame refuses it by throwing,
        // the stack stays as it was.
        return Run([&] { m_Stack.push_back(Top().StartObject()); }, "object");
    }
    bool StartArray() {
        if (m_Stack.empty()) return Fail("the save should be an object, not array");
        return Run([&] { m_Stack.push_back(Top().StartArray()); }, "array");
    }
    bool Key(std::string_view name) {
        return Run([&] { Top().Key(name); }, "key");
    }
    bool EndObject() { return Close(); }
    bool EndArray() { return Close(); }

    // True only if the root object was both opened and closed without a refusal. Text with no
    // value at all therefore does not pass.
    bool Complete() const { return m_Started && m_Stack.empty() && error.empty(); }

private:
    Frame& Top() { return *m_Stack.back(); }
    // Every object and every kept number counts, so the records built stay in proportion to
    // what a game can hold, whatever the text asks for.
    bool Count() {
        if (++m_Entries <= RecordJson::kMaxEntries) return true;
        return Fail("the save has more than " + std::to_string(RecordJson::kMaxEntries) +
                    " entries, more than any game holds");
    }
    bool Fail(std::string why) {
        // Keeps the first reason, so a later failure cannot hide where the trouble began.
        if (error.empty()) error = std::move(why);
        return false;
    }
    // Runs one step on the top frame and turns a FormatError into a false result, so that it does
    // not pass through the scanner. Other exceptions, such as running out of memory, are not
    // caught here.
    template <class F>
    bool Run(F&& step, const char* found) {
        if (m_Stack.empty()) return Fail(std::string("the save should be an object, not ") + found);
        try {
            step();
            return true;
        } catch (const FormatError& e) {
            return Fail(e.what());
        }
    }
    bool Close() {
        return Run(
            [&] {
                // End has to run before the pop, as it fills in missing records through the frame
                // that the pop destroys.
                Top().End();
                m_Stack.pop_back();
            },
            "end");
    }

    GameDataRecord& m_Root;
    const Path m_RootPath{nullptr, "save"};
    // Held by pointer so that frames keep their address when the vector grows; child paths and
    // views refer into them.
    std::vector<std::unique_ptr<Frame>> m_Stack;
    bool m_Started = false;
    size_t m_Entries = 0;
};

// ---------------------------------------------------------------------------------------------
// Checking against the tables

// A value the enumeration names. `None` is what a member left out reads as and what a content
// row without a kind gives, so it passes where the game itself can write it.
template <class E>
bool IsNamed(int32_t value, bool allowNone = false) {
    using U = std::underlying_type_t<E>;
    // Tested before the cast, which could otherwise wrap into a valid value: for an enumeration
    // stored in an unsigned byte, 257 would turn into 1.
    if (value < static_cast<int32_t>(std::numeric_limits<U>::min()) ||
        value > static_cast<int32_t>(std::numeric_limits<U>::max()))
        return false;
    // An empty name counts as unknown. "Max" is refused even though it has a name, and "None"
    // passes only when the caller allows it.
    const auto name = EnumName(static_cast<E>(static_cast<U>(value)));
    return !name.empty() && name != "Max" && (allowNone || name != "None");
}

class Validator {
public:
    bool ok = true;
    std::string error;

    // Keeps only the first reason. The checks after it still run, so they must cope with data that
    // has already failed.
    void Fail(const std::string& why) {
        if (ok) error = why;
        ok = false;
    }
    // An id of 0 passes without a lookup; any other id must be in the card table.
    void Card(int32_t id, const char* where) {
        if (id != 0 && !StaticData::CardMgr().GetCardInfo(id))
            Fail(std::string(where) + " names card " + std::to_string(id) +
                 ", which the card table does not have");
    }
    // Null records are passed over here and in the methods below, since Validate can be given a
    // record that did not come from Read.
    void Instance(const CardBaseDataRecordPtr& r, const char* where) {
        if (!r) return;
        Card(r->m_ItemId, where);
        for (const auto& a : r->m_AttributeList)
            if (a && !IsNamed<ComAttributeType>(a->m_AttributeId, true))
                Fail(std::string(where) + " has an unknown card attribute " +
                     std::to_string(a->m_AttributeId));
    }
    // Checks the id of the stack itself and then each card in it, all reported under the same
    // place name.
    void Stack(const CardDataRecordPtr& r, const char* where) {
        if (!r) return;
        Card(r->m_ItemId, where);
        for (const auto& c : r->m_CardList) Instance(c, where);
    }
    // One level up from Stack: the container's own card first, then the stacks inside it.
    void Store(const StoveDataRecordPtr& r, const char* where) {
        if (!r) return;
        Card(r->m_CardId, where);
        for (const auto& s : r->m_CardList) Stack(s, where);
    }
    // Used both for the search record of a saved scene and for the manager's own search list.
    void Search(const SearchDataRecordPtr& r) {
        if (!r) return;
        for (const auto& item : r->m_SearchItemList) {
            if (!item) continue;
            Card(item->m_ItemId, "a search item");
            for (const auto& limit : item->m_LimitList)
                if (limit && !IsNamed<SearchType>(limit->m_eSearchType, true))
                    Fail("a search limit has an unknown kind " + std::to_string(limit->m_eSearchType));
        }
    }
};

}  // namespace

namespace RecordJson {

std::string Write(const GameDataRecord& record) {
    std::string out;
    out.reserve(1 << 16);
    // Fields takes a non-const record because reading needs to fill it. Writer only reads the
    // fields, so the cast changes nothing.
    Writer::Object(out, const_cast<GameDataRecord&>(record));
    return out;
}

// Returns only the text that has not gone to the sink. The full save is the pieces in the order
// they were handed over, followed by this string, which may be longer than one piece.
std::string Write(const GameDataRecord& record, TextSink& sink) {
    std::string out;
    out.reserve(3 * sink.PieceBytes());
    Writer::Object(out, const_cast<GameDataRecord&>(record), &sink);
    return out;
}

std::optional<GameDataRecordPtr> Read(std::string_view text, std::string& error) {
    // Wraps the text as a source, so both ways of reading share the code below.
    WholeText whole(text);
    return Read(whole, error);
}

std::optional<GameDataRecordPtr> Read(TextSource& text, std::string& error) {
    auto record = std::make_shared<GameDataRecord>();
    // Refers to *record, which this function keeps alive during the whole scan.
    SaxBuilder builder(*record);
    const jsonscan::Result read = jsonscan::Scan(text, builder, kMaxDepth);
    // Both tests are needed: the scanner judges the text, while Complete() makes sure that one
    // whole root object was built from it.
    if (read.ok && builder.Complete()) {
        // The player's weight is worked out from the hand; the saved member is never read, so it
        // cannot travel into the next save either.
        if (record->m_PlayerData) record->m_PlayerData->m_nWeight = 0;
        return record;
    }
    // A refusal by the builder comes first because it names the exact member. The "nests deeper"
    // test relies on the wording of the scanner's error; if that changes, a save nested too deeply
    // is reported as invalid JSON. `error` is left untouched on success.
    if (!builder.error.empty())
        error = builder.error;
    else if (read.error.rfind("nests deeper", 0) == 0)
        error = "the save " + read.error;
    else
        error =
            "the save is not valid JSON: " + (read.error.empty() ? std::string("it ends early") : read.error);
    return std::nullopt;
}

// Changes nothing in the record. `error` is written only when the result is false, and then holds
// the first problem in the order of the checks below.
bool Validate(const GameDataRecord& record, std::string& error) {
    Validator v;
    if (const auto& t = record.m_CurTime) {
        // Both ends of each range are allowed: day 31 at 23:59 passes, while hour 24 or day 0 does
        // not.
        if (t->m_Days < 1 || t->m_Days > 31 || t->m_Hours < 0 || t->m_Hours > 23 || t->m_Minutes < 0 ||
            t->m_Minutes > 59)
            v.Fail("the clock " + std::to_string(t->m_Days) + " " + std::to_string(t->m_Hours) + ":" +
                   std::to_string(t->m_Minutes) + " is not a time of a game day");
        if (t->m_GameDay < 0 || t->m_GameDay > GameLogic::kMaxGameDay)
            v.Fail("the game day " + std::to_string(t->m_GameDay) + " is not a day of a game");
    }
    if (const auto& p = record.m_PlayerData) {
        // Unlike card attributes, a player attribute of None is refused, because IsNamed is called
        // without allowNone.
        for (const auto& a : p->m_List)
            if (a && !IsNamed<AttributeType>(a->m_AttributeId))
                v.Fail("the player has an unknown attribute " + std::to_string(a->m_AttributeId));
    }
    if (const auto& s = record.m_SceneManagerData) {
        // Collects the ids of the saved scenes for the current scene check after the loop.
        std::unordered_set<int32_t> saved;
        for (const auto& scene : s->m_sceneList) {
            if (!scene) continue;
            // A scene is known by its own search record's id; its card is the place's card.
            const int32_t sceneId = scene->m_SearchData ? scene->m_SearchData->m_nSearchId : 0;
            // A scene without a search record is looked up as id 0 and is not skipped.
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
        // With no saved scenes the set is empty, so this fails whatever m_CurSceneId holds.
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
            // Max is the first value not allowed, so the highest valid state is one below it.
            if (bp->m_eState < 0 || bp->m_eState >= static_cast<int32_t>(BluePrintStudyProgress::Max))
                v.Fail("blueprint " + std::to_string(bp->m_nId) + " has an unknown state " +
                       std::to_string(bp->m_eState));
            if (bp->m_StudyTime < 0 || bp->m_AdNum < 0)
                v.Fail("blueprint " + std::to_string(bp->m_nId) + " has a negative study time or count");
            // Counted over the whole list, because the limit of one applies to all blueprints
            // together and can only be judged after the loop.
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
