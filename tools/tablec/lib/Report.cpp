// tablec --report: the world scene by scene, the first balance view an author has before
// playing. A day of searching is played out many times by the game's own drawing rules (picks,
// weights, limits, the daily reset) with a fixed seed, so the report is the same on every run.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

#include "WorldIndex.h"

namespace tablec {

namespace {

// The most plays of a scene; PlayDays lowers it when kBudget would be exceeded.
constexpr int kRuns = 400;
// The most items looked at in playing out one scene's days: a world of huge lists or very short
// searches is played fewer times rather than for minutes.
constexpr double kBudget = 2e7;
// Must stay above 1: the first day is reported apart, and the averages of the later days divide by
// kDays - 1.
constexpr int kDays = 7;
constexpr uint32_t kSeed = 20240;
// The roll itself ends at 100, so this cap would bite only if the roll's range grew.
constexpr int kMaxPicks = 100;

std::string Str(int64_t v) {
    return std::to_string(v);
}

std::string Fixed(double v, int decimals) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

// 45 gives "45 min", 60 gives "1 h", 90 gives "1 h 30 min". The `m >= 60` test keeps 0 from
// becoming "0 h".
std::string Minutes(int64_t m) {
    if (m % 60 == 0 && m >= 60) return Str(m / 60) + " h";
    if (m > 60) return Str(m / 60) + " h " + Str(m % 60) + " min";
    return Str(m) + " min";
}

std::string Short(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// An unknown card and a card without a name look alike: "card (7)".
std::string CardLabel(const WorldIndex& w, int32_t id) {
    const Row* c = w.Card(id);
    std::string name = c ? c->Get("Name").s : "";
    return (name.empty() ? "card" : name) + " (" + Str(id) + ")";
}

// A scene has its name from the card in its MainId; if that card is missing or nameless, only
// "scene 7" is shown.
std::string SceneLabel(const WorldIndex& w, int32_t id) {
    const Row* s = w.Scene(id);
    const Row* c = s ? w.Card(s->Int("MainId")) : nullptr;
    std::string name = c ? c->Get("Name").s : "";
    return "scene " + Str(id) + (name.empty() ? "" : " " + name);
}

// ---------------------------------------------------------------- what a card is worth

struct Worth {
    double food = 0, water = 0;
};

// Several entries for the same attribute add up. Raw takes the NegativeList sum off the
// PostiveList sum to get the net effect.
int32_t Gain(const Row& action, AttributeType attr, bool positive) {
    int32_t total = 0;
    for (const Item& it : action.Get(positive ? "PostiveList" : "NegativeList").items)
        if (it.id == static_cast<int32_t>(attr)) total += it.value;
    return total;
}

// Food and water a card gives when eaten or drunk as it is.
Worth Raw(const WorldIndex& w, int32_t card) {
    // Starts at zero, so a card that only takes food or water away counts as worth nothing, not
    // less than nothing.
    Worth best;
    const float eachDrink = w.Common(CommonType::EachDrink).value_or(0);
    for (const Row* a : w.ActionsOf(card)) {
        auto kind = static_cast<ActType>(WorldIndex::KindOf(*a).id);
        if (kind != ActType::Eat && kind != ActType::Drink && kind != ActType::ConsumeSelf) continue;
        double food = Gain(*a, AttributeType::Food, true) - Gain(*a, AttributeType::Food, false);
        double water = Gain(*a, AttributeType::Water, true) - Gain(*a, AttributeType::Water, false);
        if (kind == ActType::Drink) {
            // A vessel is drunk to the bottom, a sip of DrinkMax at a time; an endless source
            // gives what its action says.
            auto held = w.Attribute(card, ComAttributeType::DefaultWater);
            // With 5 held, 10 for each drink and 2 from the action itself, the card gives 5 * 10 +
            // 2 = 52 water.
            if (held && *held > 0) water += static_cast<double>(*held) * eachDrink;
        }
        // Food and water are raised separately, so the two figures may come from different actions
        // of the card.
        best.food = std::max(best.food, food);
        best.water = std::max(best.water, water);
    }
    return best;
}

// The better of eating it as it is and eating what one cooking makes of it.
Worth WorthOf(const WorldIndex& w, int32_t card) {
    Worth best = Raw(w, card);
    for (const Row* r : w.Stoves()) {
        const Row& e = r->Get("EffectInfo").rows.front();
        if (e.Int("OriId") != card) continue;
        // Uses Raw, not WorthOf, so only one cooking is followed: a dish that can be cooked again
        // counts as it is, and recipes that lead back to each other cannot recurse forever.
        Worth cooked = Raw(w, e.Int("TargetId"));
        for (int32_t extra : e.Get("ExtraList").ints) {
            Worth x = Raw(w, extra);
            cooked.food += x.food;
            cooked.water += x.water;
        }
        // The best food and the best water may again come from different recipes, or one from a
        // recipe and the other from the raw card.
        best.food = std::max(best.food, cooked.food);
        best.water = std::max(best.water, cooked.water);
    }
    return best;
}

// ---------------------------------------------------------------- the draw, as the game does it

struct Limit {
    SearchType type;
    // `cur` counts cards found, not picks. `total` is a copy of the row's MaxNum because Decline
    // halves it during play.
    int32_t total, cur = 0;
};

// What one play changes about an item. The table row stays untouched, so the next play starts from
// the written weight and limits.
struct ItemState {
    const Row* row;
    int32_t weight;
    std::vector<Limit> limits;
    bool staysInSceneRow;
};

// One play of a search from unexplored onward. Progress, weights and counts carry over from search
// to search and from day to day, so PlayDays makes a new Draw for each play and calls NewDay
// before each day but the first. It keeps a reference to the search row and pointers into it, so
// the tables must outlive it.
class Draw {
public:
    Draw(const WorldIndex& w, const Row& search) : m_Search(search) {
        for (const Row& item : search.Get("SearchItemList").rows) {
            ItemState s{&item, item.Int("Weight"), {}, false};
            for (const Row& l : item.Get("LimitSearch").rows)
                s.limits.push_back(
                    {static_cast<SearchType>(static_cast<uint8_t>(l.Int("SearchType"))), l.Int("MaxNum")});
            // An ItemId without a card leaves the flag false, so a SceneLimit on that item has no
            // effect.
            if (const Row* c = w.Card(item.Int("ItemId")))
                s.staysInSceneRow =
                    static_cast<uint8_t>(c->Int("DefaultTagId")) == static_cast<int32_t>(TagType::Scene);
            m_Items.push_back(std::move(s));
        }
    }

    // Only the daily counts start over; progress, thinned weights and the other counts last for
    // the whole play.
    void NewDay() {
        for (auto& item : m_Items)
            for (auto& l : item.limits)
                if (l.type == SearchType::EachDay) l.cur = 0;
    }

    // One search; calls `found(item, count)` for every pick.
    template <typename F>
    void Search(std::mt19937& rng, F&& found) {
        const int32_t each = m_Search.Int("EachProgress");
        // Progress rises before the draw, so a search already profits from its own step. With 30 a
        // search it runs 30, 60, 90, 120. From 100 on it stands still, and the search gives
        // nothing more unless IsLimit is set.
        if (m_Progress < 100) {
            m_Progress += each;
        } else if (!m_Search.Get("IsLimit").i) {
            return;
        }
        int picks = Picks(rng);
        for (int p = 0; p < picks; ++p) Pick(rng, found);
    }

private:
    int Picks(std::mt19937& rng) const {
        // Both ends are included, which makes 101 equally likely rolls. With chances 50 and 30,
        // rolls 0 to 50 give one pick and 51 to 80 give two; a roll above the sum of 80 is itself
        // the number of picks. ExpectedPicks repeats this rule, so the two must change together.
        int r = std::uniform_int_distribution<int>(0, 100)(rng);
        int64_t sum = 0;
        const auto& chances = m_Search.Get("SearchParam").ints;
        for (size_t i = 0; i < chances.size(); ++i) {
            sum += chances[i];
            if (sum >= r) return static_cast<int>(i + 1);
        }
        return std::min(r, kMaxPicks);
    }

    static void Decline(ItemState& item) {
        for (auto& l : item.limits)
            if (l.type == SearchType::Decline && l.cur >= l.total && l.total > 0) {
                // Weight 8 with a limit of 5 goes to 4 and 2, then 2 and 1, then 1 and 0, after
                // which Eligible refuses the item. Without the `total > 0` test, a limit of 0
                // would halve the weight at each call.
                item.weight /= 2;
                l.total /= 2;
                l.cur = 0;
            }
    }

    bool Eligible(ItemState& item) const {
        Decline(item);
        // An item's Search value is the progress it needs: one with 50 cannot be drawn until half
        // is explored.
        if (item.row->Int("Search") > m_Progress) return false;
        for (const auto& l : item.limits) {
            switch (l.type) {
                case SearchType::MaxLimit:
                case SearchType::EachDay:
                    // The test comes before the pick and does not trim its count: with a limit of
                    // 3 and 2 found, a pick of 4 still counts in full.
                    if (l.cur >= l.total) return false;
                    break;
                case SearchType::Decline:
                    if (l.total == 0) return false;
                    break;
                case SearchType::SceneLimit:
                    // Cards that land in the scene row stay there; the others are picked up.
                    if (item.staysInSceneRow && l.cur >= l.total) return false;
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    template <typename F>
    void Pick(std::mt19937& rng, F&& found) {
        // The list is rebuilt for each pick, because the pick before may have used up a limit or
        // halved a weight.
        std::vector<ItemState*> eligible;
        int64_t total = 0;
        for (auto& item : m_Items)
            if (Eligible(item)) {
                eligible.push_back(&item);
                // A negative weight counts as 0, here and in the loop below. Both must treat it
                // alike, or the running sum might not reach the number drawn.
                total += std::max(0, item.weight);
            }
        if (eligible.empty()) return;
        // Zero is included, so weights 3 and 1 share five numbers: 0 to 3 take the first item, 4
        // the second. If the weights are all 0, the first eligible item is taken.
        int64_t a = std::uniform_int_distribution<int64_t>(0, total)(rng);
        int64_t sum = 0;
        for (ItemState* item : eligible) {
            sum += std::max(0, item->weight);
            if (sum < a) continue;
            int32_t n = Count(rng, *item->row);
            // All the item's limits grow by the number of cards, whatever their type; the type
            // matters only when they are tested or reset.
            for (auto& l : item->limits) l.cur += n;
            Decline(*item);
            found(*item->row, n);
            return;
        }
    }

    static int32_t Count(std::mt19937& rng, const Row& item) {
        const auto& range = item.Get("IncreaseParam").ints;
        if (range.size() >= 2) {
            // The upper number is excluded: 2 and 5 give 2, 3 or 4. An empty range such as 3 and 3
            // gives the lower number, as the distribution needs its bounds in order.
            if (range[1] <= range[0]) return range[0];
            return std::uniform_int_distribution<int32_t>(range[0], range[1] - 1)(rng);
        }
        // A single number is a fixed count, and no number means one card.
        return range.size() == 1 ? range[0] : 1;
    }

    const Row& m_Search;
    std::vector<ItemState> m_Items;
    // Percent explored. It may end above 100, as the last step is not cut.
    int32_t m_Progress = 0;
};

// Holds sums while PlayDays runs and averages for a single day once it returns.
struct DayYield {
    double firstFood = 0, firstWater = 0, firstCards = 0;
    double laterFood = 0, laterWater = 0, laterCards = 0;
};

// Declared ahead because PlayDays needs the mean number of picks to estimate its work.
double ExpectedPicks(const Row& search);

DayYield PlayDays(const WorldIndex& w, const Row& search, int searchesPerDay) {
    // Seeded anew for each scene, so a change to one scene's search does not shift the figures of
    // the others. The plays of one scene share the generator and so differ from each other.
    std::mt19937 rng(kSeed);
    DayYield y;
    // WorthOf goes through all the stoves, so its result is kept per card id for the rest of the
    // plays.
    std::map<int32_t, Worth> worth;
    // Estimates the items looked at in one play. Seven days of 720 searches with 5 picks among 100
    // items make 2,520,000, so the budget of 20,000,000 allows 7 plays. The lower bounds of 1 keep
    // an empty list or a tiny mean from bringing the divisor to 0.
    const double perRun = static_cast<double>(kDays) * searchesPerDay * std::max(1.0, ExpectedPicks(search)) *
                          static_cast<double>(std::max<size_t>(1, search.Get("SearchItemList").rows.size()));
    const int runs = std::clamp(static_cast<int>(kBudget / perRun), 1, kRuns);
    for (int run = 0; run < runs; ++run) {
        Draw draw(w, search);
        for (int day = 0; day < kDays; ++day) {
            // The first day needs no reset, as a new Draw starts with its counts at 0.
            if (day > 0) draw.NewDay();
            double food = 0, water = 0, cards = 0;
            for (int s = 0; s < searchesPerDay; ++s)
                draw.Search(rng, [&](const Row& item, int32_t n) {
                    int32_t id = item.Int("ItemId");
                    auto it = worth.find(id);
                    if (it == worth.end()) it = worth.emplace(id, WorthOf(w, id)).first;
                    food += it->second.food * n;
                    water += it->second.water * n;
                    cards += n;
                });
            (day == 0 ? y.firstFood : y.laterFood) += food;
            (day == 0 ? y.firstWater : y.laterWater) += water;
            (day == 0 ? y.firstCards : y.laterCards) += cards;
        }
    }
    y.firstFood /= runs;
    y.firstWater /= runs;
    y.firstCards /= runs;
    // Each play adds one first day but kDays - 1 later ones, so the later sums have their own
    // divisor.
    const double later = static_cast<double>(runs) * (kDays - 1);
    y.laterFood /= later;
    y.laterWater /= later;
    y.laterCards /= later;
    return y;
}

// ---------------------------------------------------------------- the text

std::string LimitText(const Row& item) {
    std::string out;
    for (const Row& l : item.Get("LimitSearch").rows) {
        int32_t n = l.Int("MaxNum");
        std::string one;
        // Narrowed to a byte just as in Draw, so the text names the same limit type that the draw
        // applies.
        switch (static_cast<SearchType>(static_cast<uint8_t>(l.Int("SearchType")))) {
            case SearchType::MaxLimit:
                one = Str(n) + " in all";
                break;
            case SearchType::EachDay:
                one = Str(n) + " a day";
                break;
            case SearchType::Decline:
                one = "thins out after " + Str(n);
                break;
            case SearchType::SceneLimit:
                one = "while fewer than " + Str(n) + " lie here";
                break;
            default:
                break;
        }
        // A type without a text adds nothing; if no other limit is there, the item reads "no
        // limit", and the draw does not restrict it either.
        if (!one.empty()) out += (out.empty() ? "" : ", ") + one;
    }
    return out.empty() ? "no limit" : out;
}

std::string CountText(const Row& item) {
    const auto& r = item.Get("IncreaseParam").ints;
    // Follows Draw::Count with its excluded upper number: 2 and 5 print "2-4", while 2 and 3 print
    // just "2".
    if (r.size() >= 2) return r[1] - 1 > r[0] ? Str(r[0]) + "-" + Str(r[1] - 1) : Str(r[0]);
    return r.size() == 1 ? Str(r[0]) : "1";
}

std::string Pad(std::string s, size_t width) {
    // Names may hold multi-byte letters: pad by the letters a terminal shows.
    size_t shown = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 letter and are not counted, so a two-byte letter
    // fills one column.
    for (unsigned char c : s) shown += (c & 0xC0) != 0x80;
    if (shown < width) s.append(width - shown, ' ');
    // Text wider than its column is not cut; the added blank still keeps it apart from the next
    // one.
    return s + " ";
}

void Finds(const WorldIndex& w, const Row& search, std::ostringstream& out) {
    const auto& items = search.Get("SearchItemList").rows;
    if (items.empty()) {
        out << "      (nothing to find)\n";
        return;
    }
    // The shares compare the written weights of the whole list: 3 and 1 give 75% and 25%. The odds
    // in play move away from this as items wait for progress, reach limits or thin out.
    int64_t total = 0;
    for (const Row& item : items) total += std::max(0, item.Int("Weight"));
    out << "      " << Pad("find", 30) << Pad("count", 6) << Pad("weight", 7) << Pad("share", 6)
        << Pad("from", 6) << "limits\n";
    for (const Row& item : items) {
        int32_t weight = item.Int("Weight");
        std::string share =
            total > 0 ? Str(std::lround(100.0 * std::max(0, weight) / static_cast<double>(total))) + "%"
                      : "-";
        std::string from = Str(item.Int("Search")) + "%";
        std::string limits = LimitText(item);
        if (!CanTurnUp(search, item)) limits += "; never turns up";
        out << "      " << Pad(CardLabel(w, item.Int("ItemId")), 30) << Pad(CountText(item), 6)
            << Pad(Str(weight), 7) << Pad(share, 6) << Pad(from, 6) << limits << "\n";
    }
}

double ExpectedPicks(const Row& search) {
    // r is drawn from 0 to 100; the first position whose running sum reaches it is the count.
    const auto& chances = search.Get("SearchParam").ints;
    double expected = 0;
    // Goes through all 101 rolls instead of sampling, so the mean is exact. Chances 50 and 50 give
    // 51 rolls of one pick and 50 of two: 151 / 101, shown as 1.50. Picks that meet no eligible
    // item are still counted here.
    for (int r = 0; r <= 100; ++r) {
        int64_t sum = 0;
        int picks = std::min(r, kMaxPicks);
        for (size_t i = 0; i < chances.size(); ++i) {
            sum += chances[i];
            if (sum >= r) {
                picks = static_cast<int>(i + 1);
                break;
            }
        }
        expected += picks;
    }
    return expected / 101.0;
}

// The search action of a scene: an action of kind Search on one of its cards naming it.
const Row* SceneSearchAction(const WorldIndex& w, int32_t scene, const std::set<int32_t>& cards,
                             int32_t mainId) {
    const Row* found = nullptr;
    auto look = [&](int32_t card) {
        for (const Row* a : w.ActionsOf(card)) {
            const Extra& k = WorldIndex::KindOf(*a);
            if (k.id == static_cast<int32_t>(ActType::Search) && k.param == scene) return a;
        }
        // The cast gives both returns the same type, without which the lambda's return type could
        // not be deduced.
        return static_cast<const Row*>(nullptr);
    };
    // The scene's main card has the first say; the others follow in order of id and are asked only
    // while nothing is found.
    found = look(mainId);
    for (int32_t c : cards)
        if (!found) found = look(c);
    return found;
}

}  // namespace

std::string Report(const std::map<std::string, const Table*>& tables) {
    // Lookups in the rest of the report go through this index, and the rows it returns belong to
    // `tables`, so those must stay alive until the text is done.
    WorldIndex w(tables);
    std::ostringstream out;
    const Table* scenes = w.Get("scene");
    if (!scenes) return "";
    // Not const, because the [] lookups below add an empty entry for a scene that has no cards or
    // searches.
    SceneMap map = MapScenes(w);
    const int32_t start = w.CommonWhole(CommonType::DefaultScene).value_or(0);
    // Both are used as hours of the day, with 6 and 18 when the common table gives no value, and
    // held to 0 to 24.
    const int32_t dawn = std::clamp(w.CommonWhole(CommonType::MudPitStop).value_or(6), 0, 24);
    const int32_t dusk = std::clamp(w.CommonWhole(CommonType::MudPitAddWater).value_or(18), 0, 24);
    // 6 to 18 gives 720 minutes. A dusk at or before dawn counts as one hour, so there is still a
    // day to play out.
    const int32_t daylight = std::clamp(dusk - dawn, 1, 24) * 60;

    out << "The world scene by scene. A day of searching is the scene's own search, again and again from\n"
        << dawn << ":00 to " << dusk << ":00, averaged over up to " << kRuns
        << " plays; food and water count what the finds give eaten or\n"
           "drunk as they are, or after one cooking where that gives more.\n";
    // The crate's offers turn up anywhere: they are listed once, at the end.
    std::set<int32_t> offers;
    for (CommonType offer : {CommonType::AirdropLeft, CommonType::AirdropRight})
        if (auto v = w.CommonWhole(offer)) offers.insert(*v);

    std::set<int32_t> shown;
    for (const auto& scene : scenes->sections.front().rows) {
        int32_t id = scene.Int("SceneId");
        // If a SceneId occurs twice, only its first row is reported.
        if (!shown.insert(id).second) continue;
        const std::set<int32_t>& cards = map.cardsIn[id];
        auto type = static_cast<SceneType>(static_cast<uint8_t>(scene.Int("SceneType")));
        out << "\n" << SceneLabel(w, id) << " (" << Short(scenes->file) << ":" << scene.line << ")";
        out << (type == SceneType::MainScene  ? ", a main scene"
                : type == SceneType::SubScene ? ", a sub-scene"
                                              : "")
            << (scene.Get("IsSun").i ? ", sunlit" : ", no sun")
            << (id == start ? ", where a new game starts" : "") << "\n";

        out << "  Road signs out:\n";
        bool any = false;
        for (const Road& r : map.roads) {
            // A road that leads back to its own scene is no way out, and is left out of both
            // lists.
            if (r.from != id || r.to == id) continue;
            auto t = WorldIndex::SpendTime(*r.action);
            out << "    " << CardLabel(w, r.card) << " -> " << SceneLabel(w, r.to)
                << (t && *t > 0 ? ", " + Minutes(*t) : "") << "\n";
            any = true;
        }
        if (!any) out << "    none\n";
        out << "  Road signs in:\n";
        any = false;
        std::set<std::pair<int32_t, int32_t>> ins;
        for (const Road& r : map.roads) {
            // The insert comes last, so only roads into this scene enter the set. A card with
            // several actions for the same way is then listed once per scene it leads from.
            if (r.to != id || r.from == id || !ins.insert({r.from, r.card}).second) continue;
            out << "    " << CardLabel(w, r.card) << " from " << SceneLabel(w, r.from) << "\n";
            any = true;
        }
        if (!any) out << "    none" << (id == start ? " (the start)" : "") << "\n";

        const Row* own = w.Search(id);
        out << "  Finds:\n";
        if (own) {
            const Row* action = SceneSearchAction(w, id, cards, scene.Int("MainId"));
            std::string how = action ? "\"" + action->Get("StrName").s + "\"" : "no search action";
            const int32_t minutes = action ? WorldIndex::SpendTime(*action).value_or(0) : 0;
            out << "    search " << id << ", " << how << (minutes > 0 ? ", " + Minutes(minutes) : "") << ": "
                << Fixed(ExpectedPicks(*own), 2) << " finds a search, " << own->Int("EachProgress")
                << "% exploring a search" << (own->Get("IsLimit").i ? "" : ", empty once explored") << "\n";
            Finds(w, *own, out);
            // Without an action there is nothing to perform, so the finds are listed but no day is
            // played out.
            if (action) {
                // An action that states no time is taken as 15 minutes: 720 minutes of daylight
                // make 48 searches. A search longer than the day still counts once.
                int32_t each = minutes > 0 ? minutes : 15;
                int searches = std::max(1, daylight / each);
                DayYield y = PlayDays(w, *own, searches);
                out << "      a day of searching (" << searches << " searches): food "
                    << Fixed(y.firstFood, 0) << ", water " << Fixed(y.firstWater, 0) << " ("
                    << Fixed(y.firstCards, 1) << " cards) on the first day; food " << Fixed(y.laterFood, 0)
                    << ", water " << Fixed(y.laterWater, 0) << " (" << Fixed(y.laterCards, 1)
                    << " cards) a day after that\n";
            }
        } else {
            out << "    search " << id << ": no search row, so searching here finds nothing\n";
        }
        // The searches of the cards that lie or turn up here.
        for (int32_t s : map.searchesIn[id]) {
            // The scene's own search was written above, and the crate's offers have their place at
            // the end.
            if (s == id || offers.count(s)) continue;
            const Row* row = w.Search(s);
            bool fromCard = false;
            std::string via;
            for (int32_t c : cards)
                for (const Row* a : w.ActionsOf(c)) {
                    const Extra& k = WorldIndex::KindOf(*a);
                    bool searchKind = k.id == static_cast<int32_t>(ActType::Search) ||
                                      k.id == static_cast<int32_t>(ActType::SearchFind) ||
                                      k.id == static_cast<int32_t>(ActType::SearchFindAdd);
                    // The first card and action that lead to this search supply the label; any
                    // others are passed over, so the search is listed once.
                    if (!searchKind || k.param != s || fromCard) continue;
                    fromCard = true;
                    auto t = WorldIndex::SpendTime(*a);
                    via = CardLabel(w, c) + ", \"" + a->Get("StrName").s + "\"" +
                          (t && *t > 0 ? ", " + Minutes(*t) : "") +
                          (k.id != static_cast<int32_t>(ActType::Search) ? ", " + Str(k.value) + "% chance"
                                                                         : "");
                }
            if (!row || !fromCard) continue;  // the crate's offers are listed once, below
            out << "    search " << s << " of " << via << ": " << Fixed(ExpectedPicks(*row), 2)
                << " finds a search\n";
            Finds(w, *row, out);
        }

        // Blueprints unlocked by a card the searches here can find.
        std::set<int32_t> found;
        // The scene's own search counts even if its id is also one of the crate's offers; other
        // searches that are offers do not.
        for (int32_t s : map.searchesIn[id])
            if (const Row* row = s != id && offers.count(s) ? nullptr : w.Search(s))
                for (const Row& item : row->Get("SearchItemList").rows)
                    if (CanTurnUp(*row, item)) found.insert(item.Int("ItemId"));
        out << "  Blueprints its finds unlock:";
        any = false;
        if (const Table* bp = w.Get("blueprint"))
            for (const auto& b : bp->sections.front().rows) {
                const Item& u = b.Get("UnlockInfo").items.front();
                // An UnlockInfo with id 1 is passed over whatever its value; only for the others
                // is the value compared with the cards found.
                if (u.id == 1 || !found.count(u.value)) continue;
                const std::string& name = b.Get("Name").s;
                std::string label = "blueprint " + Str(b.Int("CurId"));
                out << (any ? "," : "") << " " << (name.empty() ? label : name + " (" + label + ")") << " by "
                    << CardLabel(w, u.value);
                any = true;
            }
        out << (any ? "" : " none") << "\n";
    }

    // What turns up anywhere: the supply crate's two offers.
    for (CommonType offer : {CommonType::AirdropLeft, CommonType::AirdropRight}) {
        auto v = w.CommonWhole(offer);
        const Row* row = v ? w.Search(*v) : nullptr;
        // An offer that is not set, or whose search has no row, is left out without a word.
        if (!row) continue;
        out << "\nThe supply crate's " << (offer == CommonType::AirdropLeft ? "left" : "right")
            << " offer, search " << row->Int("SearchId") << ": " << Fixed(ExpectedPicks(*row), 2)
            << " finds\n";
        Finds(w, *row, out);
    }
    return out.str();
}

}  // namespace tablec
