// The pipeline every action and interaction goes through: the gates that refuse one, the kind's
// rule, the row's attribute lists, and the moves every rule makes (new cards shown and placed,
// arriving monsters acting, cards gone and changed).

#include "logic/act/ActRules.h"

#include <algorithm>

#include "common/GameValue.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/common/CommonDataMgr.h"
#include "data/rest/RestDataMgr.h"
#include "data/scene/SceneDataMgr.h"
#include "data/search/SearchDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRun.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreLogic.h"

namespace {

// The bearing's slow-down of travel: the common value as a whole factor (1.5 walks as 1).
int32_t TravelFactor(CommonType type) {
    return static_cast<int32_t>(StaticData::CommonMgr().GetCommonValue(type));
}

// The steps, card records and tips are carried over, but not `refused`, `tipKey`, `dropsQueue`,
// the chance or the roll. A refusal inside `from` therefore does not refuse `into`.
void AppendAll(ActOutcome& into, ActOutcome&& from) {
    for (ActStep& step : from.steps) into.steps.push_back(std::move(step));
    for (TempData& card : from.gained) into.gained.push_back(card);
    into.lost.insert(into.lost.end(), from.lost.begin(), from.lost.end());
    into.changed.insert(into.changed.end(), from.changed.begin(), from.changed.end());
    for (std::string& tip : from.tipsNow) into.tipsNow.push_back(std::move(tip));
}

// Whether a reference of a row names a row of the tables.
bool Names(ActRef ref, int32_t id) {
    // `None` passes whatever the number is, so a kind whose Param or Value is a plain number needs
    // no special case in the content checks.
    switch (ref) {
        case ActRef::None:
            return true;
        case ActRef::Scene:
            return StaticData::SceneMgr().GetSceneInfo(id) != nullptr;
        case ActRef::Search:
            return StaticData::SearchMgr().GetSearchInfo(id) != nullptr;
        case ActRef::SceneOrSearch:
            // One hit in either table is enough, and the number alone does not tell which table
            // was meant.
            return SceneLogic::GetScene(id) || StaticData::SearchMgr().GetSearchInfo(id);
        case ActRef::Rest:
            return StaticData::RestMgr().GetRestInfo(id) != nullptr;
        case ActRef::Card:
            return StaticData::CardMgr().GetCardInfo(id) != nullptr;
        case ActRef::CardOrNone:
            return id == 0 || StaticData::CardMgr().GetCardInfo(id) != nullptr;
    }
    return true;
}

// The default covers both card references. `None` does not get this far from CheckContent, because
// Names accepts it.
const char* WhatRef(ActRef ref) {
    switch (ref) {
        case ActRef::Scene:
            return "names no scene";
        case ActRef::Search:
            return "names no search";
        case ActRef::SceneOrSearch:
            return "names no scene or search";
        case ActRef::Rest:
            return "names no rest";
        default:
            return "names no card";
    }
}

// The monster's first action: applied where it lies, with no gate, its answer ignored.
ActOutcome RunArrival(const ActionInfo& first, const CardBasePtr& card, TagType tag,
                      const ActRequest& outer) {
    // `preview` is left at its default, false, so this runs as a real action. The row and card
    // come from the arrival, while the instance id, the cooking range and the view positions are
    // those of the outer request.
    ActRequest request;
    request.action = &first;
    request.card = card;
    request.tag = tag;
    request.holderId = 0;
    request.cardFuncId = outer.cardFuncId;
    request.panelRange = outer.panelRange;
    request.gates = false;
    request.lastIndexInView = outer.lastIndexInView;
    // Rule is used rather than Act, so the row's gains and costs are not applied here. ArrivalsAct
    // queues them as a Settle step instead.
    ActOutcome outcome = ActRules::Rule(request);
    // A refusal is told as it happens, and the card's page still follows.
    if (outcome.refused && !outcome.tipKey.empty())
        outcome.tipsNow.push_back(SystemTips::GetTipsContent(outcome.tipKey, outcome.tipArgs));
    return outcome;
}

// The collapse instead of an exhausting action: the words at once, then the rest of rest row 3.
void Collapse(ActOutcome& out) {
    // Setting `collapse` makes Done() false, though the outcome is not a refusal and has no tip
    // key.
    out.collapse = true;
    out.tipsNow.push_back(SystemTips::GetTipsContent("Beat_Tips"));
    // Without the row the outcome is still a collapse with its tip, but no rest is queued.
    const RestInfo* rest = StaticData::RestMgr().GetRestInfo(3);
    if (!rest) {
        Log::Error("BeatEvent has no rest row 3");
        return;
    }
    ActStep step;
    step.kind = ActStepKind::Rest;
    step.gains = rest->AttributeList;
    // The count is a whole number, so a remainder of the duration shorter than one unit is
    // dropped.
    step.count = rest->Duration / GameValue::EACH_TIME;
    step.needRefresh = true;
    out.steps.push_back(std::move(step));
}

// Called last, after a rule that was not refused, so the two redraw steps stand behind everything
// the rule queued. The attributes themselves change right here, before any of those steps is
// shown.
void SettleDone(ActRun& run, const std::vector<ItemInfo>& gains, const std::vector<ItemInfo>& costs) {
    // A sip from a vessel in the hand, water poured into or out of one, lightens or weighs the
    // load now, not at the next tick: the weight bar and the travel gate read it at once.
    StoreLogic::CheckBearing();
    if (!gains.empty()) PlayerLogic::AddAttribute(gains);
    PlayerLogic::ReduceAttribute(costs);
    run.Step(ActStepKind::RefreshRows);
    run.Step(ActStepKind::RefreshAttributes);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What every rule does

ActRun::ActRun(const ActRequest& request, ActOutcome& outcome) : req(request), out(outcome) {
    // An action wins if both rows are set. The family is part of the lookup, so an interaction's
    // number in an action row leaves `kind` null. With neither row, `kind` stays null and `param`
    // and `value` stay 0, which is enough for a caller that only moves cards.
    if (req.action) {
        kind = ActKinds::Find(req.action->ActItemInfo.ID, ActFamily::Action);
        param = req.action->ActItemInfo.Param;
        value = req.action->ActItemInfo.Value;
    } else if (req.interaction) {
        kind = ActKinds::Find(req.interaction->ActInfo.ID, ActFamily::Interaction);
        param = req.interaction->ActInfo.Param;
        value = req.interaction->ActInfo.Value;
    }
}

// A preview can meet several refusals in turn. In the dark and overweight, Act refuses first with
// Light_Dark_Tips, and the later Bearing_OverWeight call changes nothing.
void ActRun::Refuse(const std::string& tipKey, std::vector<std::string> args) {
    if (out.refused) return;
    out.refused = true;
    out.tipKey = tipKey;
    out.tipArgs = std::move(args);
}

void ActRun::RefuseQuietly() {
    Refuse(std::string());
}

// The reference points into the `steps` vector, so fill the step before adding another one: growth
// may move the elements and leave the old reference dangling.
ActStep& ActRun::Step(ActStepKind stepKind) {
    out.steps.emplace_back();
    out.steps.back().kind = stepKind;
    return out.steps.back();
}

void ActRun::TipStep(const std::string& text, SoundCue cue) {
    ActStep& step = Step(ActStepKind::Tip);
    step.text = text;
    step.cue = cue;
}

// A missing list and an empty one are treated alike and give a tip step, even when its text is
// empty. The cue goes with shown cards only and is not passed to the tip.
void ActRun::AddNewCards(const std::optional<TempList>& list, const std::string& tipsWhenNone, bool add,
                         SoundCue cue) {
    if (list && !list->empty()) {
        ActStep& step = Step(ActStepKind::ShowCards);
        step.cards = *list;
        step.cue = cue;
    } else {
        TipStep(tipsWhenNone);
    }
    // Placing has to come before ArrivalsAct, which looks each arriving card up in the scene. With
    // `add` false the cards must already lie there.
    if (add && list) Place(*list);
    ArrivalsAct(list);
}

void ActRun::SearchResult(const std::optional<TempList>& list) {
    // One card that can be doubled sends the whole list to the search window. A missing or empty
    // list never does, and ends as an empty tip step through AddNewCards.
    const bool doubles = list && std::any_of(list->begin(), list->end(), [](const TempData& data) {
                             return data.CurCardInfo() && data.CurCardInfo()->IsDouble;
                         });
    if (!doubles) {
        // A find is heard as its cards are shown.
        AddNewCards(list, {}, true, SoundCue::Find);
        return;
    }
    // Nothing is placed or recorded as gained yet. That happens in ActRules::TakeFound, once the
    // window has given its final list.
    Step(ActStepKind::SearchWindow).cards = *list;
}

void ActRun::Place(const TempList& list) {
    ActRules::PlaceNewCards(list, req);
    // `gained` records the list as it was passed in. The row positions set by PlaceNewCards are on
    // its own copy and do not appear here.
    out.gained.insert(out.gained.end(), list.begin(), list.end());
}

void ActRun::Remove(const CardBasePtr& card, TagType tag, int64_t holderId) {
    // A null card leaves no entry in `lost`, but the removal call below is still made with it.
    if (card) out.lost.push_back({card->ItemId(), 1});
    SceneLogic::RemoveCard(card, tag, holderId);
}

void ActRun::RemoveCards(int32_t cardId, int32_t count, TagType tag, int64_t holderId) {
    out.lost.push_back({cardId, count});
    SceneLogic::RemoveCard(cardId, count, tag, holderId);
}

void ActRun::Change(const CardBasePtr& card, TagType tag, int64_t holderId, int32_t to) {
    // The id is read before the scene is told of the change, so `from` is what the card was until
    // now. A missing card is recorded as 0.
    out.changed.push_back({card ? card->ItemId() : 0, to});
    SceneLogic::ChangeCardData(card, tag, holderId, to);
}

// For each arriving monster or forced card the steps are queued in the order its page, its time,
// whatever its first action shows, its gains and costs, and a redraw of the attributes. The action
// changes the world at once; its gains and costs wait for the Settle step.
void ActRun::ArrivalsAct(const std::optional<TempList>& list) {
    if (!list) return;
    for (const TempData& data : *list) {
        const CardInfo* info = data.CurCardInfo();
        if (!info || (info->Type != CardType::Monster && info->Type != CardType::ForceWindow)) continue;
        const TagType tag = data.DefaultTag();
        // The lookup uses the card's default row and holder 0, so it finds a card only after it
        // has been placed there.
        CardDataPtr stack = SceneLogic::GetCard(data.Id(), tag, 0);
        if (!stack) {
            Log::Error("AddNewCardEvent CardData is null, " + std::to_string(data.Id()));
            return;
        }
        CardBasePtr card = stack->GetDefaultCardBase();
        ActStep& page = Step(ActStepKind::CardPage);
        page.card = card;
        page.tag = tag;
        const ActDataMgr::ActList* acts = StaticData::ActMgr().GetActList(data.Id());
        // A card without actions still shows its page, and the loop goes on with the next card.
        if (!acts || acts->empty()) continue;
        const ActionInfo* first = acts->front();
        const int32_t minutes = first->GetValueByAttribute(AttributeType::SpendTime);
        // This time is the row's own number, not passed through TravelTime, and -1 queues no time
        // step at all.
        if (minutes != -1) Step(ActStepKind::SpendTime).minutes = minutes;
        // The arrival fills an outcome of its own, which is then merged, so its steps land between
        // the time step above and the Settle step below.
        AppendAll(out, RunArrival(*first, card, tag, req));
        ActStep& settle = Step(ActStepKind::Settle);
        settle.gains = first->PostiveList;
        settle.costs = first->NegativeList;
        Step(ActStepKind::RefreshAttributes);
    }
}

void ActRun::RemoveCookingRange(const CookingRangePtr& range) {
    // The list is taken while the range still holds its cards, because the range leaves the scene
    // and is emptied below. The cards go back to the scene without an entry in `gained`; only the
    // range counts as lost.
    const CardBaseList cards = range->CardList();
    out.lost.push_back({range->CardId(), 1});
    SceneLogic::RemoveCardFromCurScene(range->KeyId(), TagType::Scene);
    SceneLogic::AddCard(cards);
    // The range itself goes at the next tick; until then it must not cook, or hold, the cards
    // that are back in the scene.
    range->RemoveAllCard();
}

void ActRun::NoWater(const CardBasePtr& card, TagType tag, int64_t holderId) {
    if (!card) return;
    // The check answers with the emptied variant, or with nothing when the card stays as it is.
    // The variant is shown and placed before the old vessel goes, so the outcome lists one card
    // gained and one lost rather than one changed.
    if (TempOpt emptied = card->CheckNoWaterChange(1)) {
        AddNewCards(TempList{*emptied});
        Remove(card, tag, holderId);
    }
}

void ActRun::RestStep(const std::vector<ItemInfo>& gains, int32_t duration, bool needRefresh) {
    ActStep& step = Step(ActStepKind::Rest);
    step.gains = gains;
    step.count = duration / GameValue::EACH_TIME;
    step.needRefresh = needRefresh;
}

// ---------------------------------------------------------------------------------------------
// The entries

namespace ActRules {

// Equal values give 100. Strength 50 against difficulty 100 gives 1.5 / 2.0 x 100 = 75, and
// strength 100 against 0 gives 200, as nothing is capped here. The difficulty must stay above
// -100, where the divisor reaches zero.
float Chance(float strength, float difficulty) {
    return (strength / 100.0f + 1.0f) / (difficulty / 100.0f + 1.0f) * 100.0f;
}

int32_t TravelTime(int32_t minutes) {
    // Multiplying the marker would turn it into another number, for example -2 at a factor of 2,
    // which callers comparing with -1 would take for a time.
    if (minutes == -1) return minutes;
    switch (PlayerLogic::CurBearingType()) {
        case BearingType::Yellow:
            // The factor is cut to a whole number before multiplying: with a common value of 2.9,
            // 30 minutes become 60, not 87.
            return minutes * TravelFactor(CommonType::YearSpeed);
        case BearingType::Red:
            return minutes * TravelFactor(CommonType::RedSpeed);
        // OverWeight lands here with its minutes unchanged. Act refuses such travel before it asks
        // for the time.
        default:
            return minutes;
    }
}

// A row with an empty list is allowed in no light at all.
bool AllowedInLight(const std::vector<DailySignType>& brightness) {
    return std::find(brightness.begin(), brightness.end(), GameLogic::CurLightType()) != brightness.end();
}

bool CheckContent(const ActionInfo& info, const CardBasePtr& card) {
    // Logs and answers false, so each failed check can return its result directly.
    auto refuse = [&info](const std::string& what) {
        Log::Error("OperateActEvent " + what + ", card " + std::to_string(info.CardId) + ", kind " +
                   std::to_string(info.ActItemInfo.ID) + ", param " + std::to_string(info.ActItemInfo.Param));
        return false;
    };
    const ActKind* kind = ActKinds::Find(info.ActItemInfo.ID, ActFamily::Action);
    // A number that is no action kind does nothing of its own (the content compiler warns).
    if (!kind) return true;
    const int32_t param = info.ActItemInfo.Param;
    switch (kind->kind) {
        case ActType::Quench:
            // Only a burner turns into the card it names; on a cooking range the row names none.
            if (card && card->CurCardInfo() && card->CurCardInfo()->Type == CardType::Burner &&
                !StaticData::CardMgr().GetCardInfo(param))
                return refuse("names no card");
            break;
        default:
            // The table of kinds decides which table each number is looked up in, so a new kind
            // with ordinary references needs no case here.
            if (!Names(kind->param, param)) return refuse(WhatRef(kind->param));
            if (!Names(kind->value, info.ActItemInfo.Value)) return refuse(WhatRef(kind->value));
            break;
    }
    // A fight is the monster's: its own card row must be there.
    if (kind->kind == ActType::Fight && !StaticData::CardMgr().GetCardInfo(info.CardId))
        return refuse("names no card");
    if (kind->needsCard && !card) return refuse("has no card to act on");
    return true;
}

bool CheckContent(const InteractionInfo& info) {
    const ActKind* kind = ActKinds::Find(info.ActInfo.ID, ActFamily::Interaction);
    if (!kind) return true;
    // The log line names both cards of the interaction so the row can be found in the tables.
    // Param is checked first, and when it fails Value is not looked at, so one bad row gives one
    // line.
    auto check = [&info](ActRef ref, int32_t id, const char* what) {
        if (Names(ref, id)) return true;
        Log::Error(std::string("OnInteractiveClickEvent ") + what + " names no card, " + std::to_string(id) +
                   " (start " + std::to_string(info.StartId) + ", target " + std::to_string(info.TargetId) +
                   ")");
        return false;
    };
    const bool vessel = kind->kind == ActType::Load_liquid || kind->kind == ActType::unload_liquid;
    return check(kind->param, info.ActInfo.Param, vessel ? "the vessel made" : "the card made") &&
           check(kind->value, info.ActInfo.Value, "the card made");
}

ActOutcome Act(const ActRequest& req) {
    ActOutcome out;
    // The caller's instance id is handed back as it came, unless the rule binds another.
    out.cardFuncId = req.cardFuncId;
    if (!req.action) return out;
    const ActionInfo& info = *req.action;
    ActRun run(req, out);
    // The lists and the time are filled before the gates, so a refused outcome still tells what
    // the row would have cost.
    out.gains = info.PostiveList;
    out.costs = info.NegativeList;
    int32_t minutes = info.GetValueByAttribute(AttributeType::SpendTime);
    out.minutes = minutes;
    if (req.gates) {
        if (!AllowedInLight(info.Brightness)) {
            run.Refuse("Light_Dark_Tips");
            // A real request stops at its first refusal. A preview goes on, so the time, the
            // exhaustion and the rule's own answers are still filled in for display.
            if (!req.preview) return out;
        }
        if (minutes != -1 && static_cast<ActType>(info.ActItemInfo.ID) == ActType::Goto) {
            if (PlayerLogic::CurBearingType() == BearingType::OverWeight) {
                run.Refuse("Bearing_OverWeight");
                if (!req.preview) return out;
            } else {
                // The scaled time replaces the row's own everywhere below: a 20 minute trip at a
                // factor of 2 is reported, tested for exhaustion and spent as 40.
                minutes = TravelTime(minutes);
                out.minutes = minutes;
            }
        }
        // This must follow the travel scaling, since it judges the minutes really spent. A preview
        // only raises the flag, while a real request returns with the forced rest and the rule
        // never runs.
        if (PlayerLogic::CheckBeatEvent(info.NegativeList, minutes)) {
            if (req.preview) {
                out.collapse = true;
            } else if (!out.refused) {
                Collapse(out);
                return out;
            }
        }
    }
    // A preview may be asked without a card. A kind that needs one then stops here with its time
    // and lists filled, so its rule is not run on a null card.
    if (req.preview && run.kind && run.kind->needsCard && !req.card) return out;
    // Queued before the rule runs, so the clock window comes ahead of everything the rule shows.
    if (minutes != -1 && !req.preview) run.Step(ActStepKind::SpendTime).minutes = minutes;
    // Set before the result is known, so a success carries it too. It has to be read together with
    // `refused`.
    out.dropsQueue = true;
    if (!req.preview && !CheckContent(info, req.card)) {
        run.RefuseQuietly();
        return out;
    }
    // A number that is no kind, or a kind without a rule, does nothing here, yet the row's gains
    // and costs below still apply.
    if (run.kind && run.kind->rule) run.kind->rule(run);
    if (req.preview || out.refused) return out;
    SettleDone(run, info.PostiveList, info.NegativeList);
    return out;
}

ActOutcome Interact(const ActRequest& req) {
    ActOutcome out;
    out.cardFuncId = req.cardFuncId;
    if (!req.interaction) return out;
    const InteractionInfo& info = *req.interaction;
    ActRun run(req, out);
    out.gains = info.PostiveList;
    out.costs = info.NegativeList;
    // Interactions take their time as the row gives it; bearing neither lengthens nor refuses
    // them.
    const int32_t minutes = info.GetSpendTime();
    out.minutes = minutes;
    if (req.gates) {
        if (!AllowedInLight(info.Brightness)) {
            run.Refuse("Light_Dark_Tips");
            if (!req.preview) return out;
        }
        if (PlayerLogic::CheckBeatEvent(info.NegativeList, minutes)) {
            if (req.preview) {
                out.collapse = true;
            } else if (!out.refused) {
                Collapse(out);
                return out;
            }
        }
    }
    // A preview skips these checks, so the rules of interactions must cope with a null hand or
    // target when previewing.
    if (!req.preview) {
        if (!req.hand || !req.card || !CheckContent(info)) {
            if (!req.hand || !req.card)
                Log::Error("OnInteractiveClickEvent has no card in hand or no target");
            run.RefuseQuietly();
            return out;
        }
        // A time of 0 queues no window here, whereas Act skips only -1. The step comes after the
        // content check, so a row refused above leaves the queue empty and `dropsQueue` false.
        if (minutes > 0) run.Step(ActStepKind::SpendTime).minutes = minutes;
        out.dropsQueue = true;
    }
    if (run.kind && run.kind->rule) run.kind->rule(run);
    if (req.preview || out.refused) return out;
    SettleDone(run, info.PostiveList, info.NegativeList);
    return out;
}

// Time, gains and costs of the row are neither filled in nor applied, so `minutes` stays -1 and a
// caller that wants them settles them itself, as ArrivalsAct does.
ActOutcome Rule(const ActRequest& req) {
    ActOutcome out;
    out.cardFuncId = req.cardFuncId;
    if (!req.action) return out;
    ActRun run(req, out);
    out.dropsQueue = true;
    if (!CheckContent(*req.action, req.card)) {
        run.RefuseQuietly();
        return out;
    }
    if (run.kind && run.kind->rule) run.kind->rule(run);
    return out;
}

ActOutcome PreviewAction(const ActionInfo& action, const CardBasePtr& card) {
    ActRequest req;
    req.action = &action;
    req.card = card;
    // `gates` keeps its default, true, so the preview also reports a refusal for light or bearing
    // and a collapse.
    req.preview = true;
    return Act(req);
}

ActOutcome PreviewInteraction(const InteractionInfo& info, const CardBasePtr& hand,
                              const CardBasePtr& target) {
    ActRequest req;
    req.interaction = &info;
    req.hand = hand;
    // In an interaction's request `card` is the target, and the card being used goes in `hand`.
    req.card = target;
    req.preview = true;
    return Interact(req);
}

ActOutcome TakeFound(const TempList& list, const ActRequest& context) {
    ActOutcome out;
    out.cardFuncId = context.cardFuncId;
    ActRun run(context, out);
    // The cards were already seen in the search window, so no ShowCards step is queued. Placing
    // still comes first, as ArrivalsAct looks for the cards in the scene.
    run.Place(list);
    run.ArrivalsAct(list);
    return out;
}

ActOutcome TakeAirdrop(const CardBasePtr& airdrop, const TempList* list, const ActRequest& context) {
    ActOutcome out;
    out.cardFuncId = context.cardFuncId;
    ActRun run(context, out);
    if (airdrop) run.Remove(airdrop, TagType::Scene, 0);
    // A null list means nothing comes and nothing is shown. An empty list differs: it still queues
    // a tip step without text.
    if (list) run.AddNewCards(*list);
    return out;
}

void PlaceNewCards(const TempList& list, const ActRequest& context) {
    // Both positions are read before anything is placed, so one list lands together.
    const int32_t groundIndex = context.lastIndexInView ? context.lastIndexInView(TagType::Ground) : -1;
    const int32_t sceneIndex = context.lastIndexInView ? context.lastIndexInView(TagType::Scene) : -1;
    // Positions are set on a copy, so the caller's list stays as it was.
    TempList placed = list;
    for (TempData& data : placed) {
        // Cards bound for rows other than these two keep the position they came with.
        if (data.DefaultTag() == TagType::Scene)
            data.RefreshIndex(sceneIndex);
        else if (data.DefaultTag() == TagType::Ground)
            data.RefreshIndex(groundIndex);
    }
    SceneLogic::AddNewCardList(placed);
}

// Steps such as SpendTime or ShowCards have no effect here: the clock is not advanced and no card
// is placed by this call.
void ApplyStepEffect(const ActStep& step) {
    switch (step.kind) {
        case ActStepKind::Rest:
            // One call adds the gains once, so a rest of `count` quarter hours needs one call
            // after each of them.
            PlayerLogic::AddAttribute(step.gains);
            break;
        case ActStepKind::Settle:
            // Gains go in before costs, the same order SettleDone uses for the player's own
            // action.
            if (!step.gains.empty()) PlayerLogic::AddAttribute(step.gains);
            PlayerLogic::ReduceAttribute(step.costs);
            break;
        case ActStepKind::FightLost:
            SceneLogic::BackItem(step.cardId);
            PlayerLogic::WoundInFight(step.blood);
            break;
        case ActStepKind::HuntMissed:
            SceneLogic::BackItem(step.cardId);
            break;
        default:
            break;
    }
}

}  // namespace ActRules
