#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/card/TempData.h"

// Shared handles of the world model. Instances, stacks and holders are shared by reference;
// "none" is a null pointer or an empty optional.
class CardBaseData;
class CardData;
class SearchData;
class ExploreData;
class SceneData;
class StoreData;
class CookingRangeData;

using CardBasePtr = std::shared_ptr<CardBaseData>;
using CardDataPtr = std::shared_ptr<CardData>;
using CardBaseList = std::vector<CardBasePtr>;
using CardBaseQueue = std::deque<CardBasePtr>;
using SearchDataPtr = std::shared_ptr<SearchData>;
using ExploreDataPtr = std::shared_ptr<ExploreData>;
using SceneDataPtr = std::shared_ptr<SceneData>;
using StoreDataPtr = std::shared_ptr<StoreData>;
using CookingRangePtr = std::shared_ptr<CookingRangeData>;

// Requests for new cards.
using TempList = std::vector<TempData>;
using TempQueue = std::deque<TempData>;
using TempOpt = std::optional<TempData>;

// Shows the fading tip `key` with one parameter (a card name, a blueprint name).
void ShowWorldTip(const std::string& key, const std::string& param);

// Announces a change of the world on the event bus ("SCENE_SWITCH", "PLAYER_BEARING_REFRESH", ...).
void BroadcastWorldEvent(std::string_view eventName);

// A number as plain decimal text: "37" for 37, "2.5" for 2.5.
std::string FormatPlainNumber(float value);
