#pragma once

#include <string_view>

// The names of the game's events; each one's value is its name.
class MessengerEventDef {
public:
    static constexpr std::string_view SCENE_SWITCH = "SCENE_SWITCH";                // none
    static constexpr std::string_view SCENE_ADD_NEWCARD = "SCENE_ADD_NEWCARD";      // List<TempData>
    static constexpr std::string_view SCENE_REFRESH_CARD = "SCENE_REFRESH_CARD";    // TagType
    static constexpr std::string_view MAINUI_REFRESH_CARD = "MAINUI_REFRESH_CARD";  // none
    static constexpr std::string_view REFRESH_TIME = "REFRESH_TIME";                // none
    static constexpr std::string_view PLAYER_ATTRIBUTE_REFRESH = "PLAYER_ATTRIBUTE_REFRESH";
    static constexpr std::string_view PLAYER_BEARING_REFRESH = "PLAYER_BEARING_REFRESH";
    static constexpr std::string_view BLOOD_DOWN_WARNING = "BLOOD_DOWN_WARNING";
    static constexpr std::string_view GAME_RESET = "GAME_RESET";
    static constexpr std::string_view GUIDE_FINISH_TIPS = "GUIDE_FINISH_TIPS";
    static constexpr std::string_view INTERACTIVE_CANCEL = "INTERACTIVE_CANCEL";
    // A range of the current place has cooked a dish: the dish's card id, the range's key.
    static constexpr std::string_view COOKING_FINISH = "COOKING_FINISH";  // int32_t, int64_t
    // What a rest or a making outside the main screen changed, as its one line.
    static constexpr std::string_view SHOW_RESULT = "SHOW_RESULT";  // std::string
};
