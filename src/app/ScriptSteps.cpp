// The steps of a script, one row each: name, usage, argument counts, how the arguments are read
// into the step, and what the step does frame by frame when it is played.
#include "app/ScriptSteps.h"

#include <SDL.h>

#include <array>
#include <cctype>

#include "app/ScriptDriver.h"
#include "app/Speech.h"
#include "common/FileHelper.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/attribute/AttributeInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/TempData.h"
#include "data/scene/SceneDataMgr.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "view/ScriptHooks.h"
#include "view/extra/GameSettings.h"

namespace {

using Args = ScriptArgs;

// Compares without regard to case. The sizes must match first, because std::equal reads as many
// characters of b as a has; unsigned char keeps bytes above 127 valid for tolower.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// ---------------------------------------------------------------------------------------------
// Reading the arguments

std::string ReadNothing(ScriptStep&, const Args&) {
    return {};
}

std::string ReadPath(ScriptStep& step, const Args& args) {
    return args.Path(0, "PATH", step.path);
}

// The row demands exactly two arguments, so args[1] exists here. Read has checked the counts
// before any of these functions runs, and they index their required arguments on that ground.
std::string ReadHold(ScriptStep& step, const Args& args) {
    if (auto e = args.Path(0, "PATH", step.path); !e.empty()) return e;
    return args.Seconds(1, step.seconds);
}

std::string ReadDrag(ScriptStep& step, const Args& args) {
    if (auto e = args.Path(0, "PATH", step.path); !e.empty()) return e;
    if (auto e = args.Path(1, "TO", step.to); !e.empty()) return e;
    // The default stands unless a third argument is given; Seconds writes its result only when the
    // number is good.
    step.seconds = kScriptDefaultDragHold;
    return args.Size() > 2 ? args.Seconds(2, step.seconds) : std::string{};
}

std::string ReadFrames(ScriptStep& step, const Args& args) {
    auto v = Args::Int(args[0]);
    // 0 is allowed: such a step ends in the frame it starts. The limit in the message must follow
    // kScriptMaxFrames.
    if (!v || *v < 0 || *v > kScriptMaxFrames)
        return Args::RangeError("N", "a whole number of frames from 0 to 1000000", args[0]);
    step.count = *v;
    return {};
}

std::string ReadExpect(ScriptStep& step, const Args& args) {
    if (auto e = args.Path(0, "PATH", step.path); !e.empty()) return e;
    // The text is the rest of the line as written; quotes keep spaces at its ends.
    if (args.Size() == 2 && args.Quoted(1))
        step.text = args[1];
    else
        step.text = std::string(args.RestOfLine(1));
    // An empty text is found in any string, so PlayExpect could not fail on what is shown.
    if (step.text.empty()) return "TEXT is empty";
    return {};
}

std::string ReadGive(ScriptStep& step, const Args& args) {
    auto id = Args::Int(args[0]);
    if (!id || *id <= 0) return Args::RangeError("CARD_ID", "a card id (a whole number above 0)", args[0]);
    step.id = *id;
    // Without COUNT one card is given. Whether the id is in the card table is checked in PlayGive,
    // when a game is running.
    step.count = 1;
    if (args.Size() > 1) {
        auto n = Args::Int(args[1]);
        if (!n || *n < 1 || *n > TempData::kMaxNum)
            return Args::RangeError("COUNT", "a whole number of cards from 1 to 999", args[1]);
        step.count = *n;
    }
    return {};
}

std::string ReadAttr(ScriptStep& step, const Args& args) {
    // The name is taken as it stands; PlayAttr compares it with the player's attributes and lists
    // them if none fits.
    step.text = args[0];
    auto v = Args::Float(args[1]);
    if (!v || *v < 0 || *v > 1e6f) return Args::RangeError("VALUE", "a number from 0 up", args[1]);
    step.value = *v;
    return {};
}

std::string ReadTravel(ScriptStep& step, const Args& args) {
    auto id = Args::Int(args[0]);
    if (!id || *id <= 0) return Args::RangeError("SCENE_ID", "a scene id (a whole number above 0)", args[0]);
    step.id = *id;
    return {};
}

// Shared by shot, state and use. For use, the parser reads the file at once; for the other two the
// name is where PlayShot and PlayState write.
std::string ReadFile(ScriptStep& step, const Args& args) {
    step.text = args[0];
    if (step.text.empty()) return "FILE is empty";
    return {};
}

std::string ReadKey(ScriptStep& step, const Args& args) {
    const SDL_Keycode key = SDL_GetKeyFromName(args[0].c_str());
    if (key == SDLK_UNKNOWN)
        return "NAME must name a key (Escape, Return, F11, ...), not " + Args::Quote(args[0]);
    step.text = args[0];
    // Keycodes of keys without a character have bit 30 set, which still fits in an int32_t.
    // PlayKey casts the number back.
    step.id = static_cast<int32_t>(key);
    return {};
}

std::string ReadButton(ScriptStep& step, const Args& args) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(args[0].c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
        return "NAME must name a controller button (a, b, x, y, start, dpup, dpdown, dpleft, dpright, "
               "leftshoulder, rightshoulder), not " +
               Args::Quote(args[0]);
    step.text = args[0];
    step.id = static_cast<int32_t>(button);
    return {};
}

// "on" or "off", kept in the step's id as 1 or 0.
std::string ReadAssists(ScriptStep& step, const Args& args) {
    if (args[0] != "on" && args[0] != "off") return "the assists are on or off, not " + Args::Quote(args[0]);
    step.id = args[0] == "on" ? 1 : 0;
    return {};
}

// ---------------------------------------------------------------------------------------------
// The finger

bool PlayTap(ScriptDriver& d, const ScriptStep& step) {
    // Touchable has already failed the step when it returns null. Returning true means that the
    // step is over, whether it worked or not.
    if (ui::Object* target = d.Touchable(step, step.path)) d.Finger().Tap(target);
    return true;
}

// The finger goes down in the first call and the later calls count down. If FramesFor gives 12,
// the release comes in the thirteenth call; if it gives 0, in the first one. The object is needed
// only for the press, so it may go away while the finger is held.
bool PlayHold(ScriptDriver& d, const ScriptStep& step) {
    ScriptDriver::Progress& p = d.Current();
    if (p.phase == 0) {
        ui::Object* target = d.Touchable(step, step.path);
        if (!target) return true;
        d.Finger().Press(target);
        p.frames = d.FramesFor(step.seconds);
        p.phase = 1;
    } else {
        --p.frames;
    }
    if (p.frames > 0) return false;
    d.Finger().Release();
    return true;
}

// Phases: 0 presses, 1 holds still, 2 moves, 3 lets go. If FramesFor gives 12, the press is in
// call 1, the target is looked up and the first move made in call 13, the last move is in call 22
// and the release in call 23.
bool PlayDrag(ScriptDriver& d, const ScriptStep& step) {
    ScriptDriver::Progress& p = d.Current();
    switch (p.phase) {
        case 0: {
            ui::Object* from = d.Touchable(step, step.path);
            if (!from) return true;
            // The start is kept as a point, so the path of the finger does not change if the
            // object moves while it is dragged.
            p.from = d.Finger().CenterOf(from);
            d.Finger().PressAt(p.from);
            p.frames = d.FramesFor(step.seconds);
            p.phase = 1;
            return false;
        }
        case 1: {
            // Even a hold of 0 frames comes here one call after the press, so the press and the
            // first move are in different frames.
            if (--p.frames > 0) return false;
            // Where it goes is looked up only now: a drop target may show only once a card is lifted.
            ScriptDriver::Found to = d.Resolve(step.to);
            if (!to.object || !to.object->OnStage()) {
                // The finger is still down at this point, so it is lifted before the step fails.
                d.Finger().Release();
                return d.Fail(step, to.object ? "expected " + step.to + " to be shown, but " +
                                                    ScriptDriver::HiddenBecause(to.object)
                                              : to.error);
            }
            p.to = d.Finger().CenterOf(to.object);
            // From here frames counts up through the move instead of down through the hold. The
            // first move is made in this same call.
            p.frames = 0;
            p.phase = 2;
            [[fallthrough]];
        }
        case 2: {
            ++p.frames;
            const float t = static_cast<float>(p.frames) / static_cast<float>(ScriptDriver::kDragMoveFrames);
            // Equal steps along a straight line: t is 0.1 in the first move and 1 in the tenth,
            // which puts the finger on p.to.
            d.Finger().MoveTo(p.from + (p.to - p.from) * t);
            if (p.frames >= ScriptDriver::kDragMoveFrames) p.phase = 3;
            return false;
        }
        default:
            // The release has a call of its own, so the game gets a frame with the finger resting
            // on the target before it is let go.
            d.Finger().ReleaseAt(p.to);
            return true;
    }
}

// The key goes down and up through the window's event queue, so the game hears it at the start
// of the next frame the way it hears a keyboard.
bool PlayKey(ScriptDriver& d, const ScriptStep& step) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDL_Keycode>(step.id);
        // The scancode is worked out from the keycode by the current keyboard layout, so the event
        // carries both, as one from a real key does.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        // SDL_PushEvent returns 0 when an event filter drops the event and a negative number on
        // failure; only the latter fails the step.
        if (SDL_PushEvent(&e) < 0)
            return d.Fail(step, std::string("the key could not be sent: ") + SDL_GetError());
    }
    return true;
}

// A controller's button goes down and up through the event queue, as a pad in the player's hands
// sends it.
bool PlayButton(ScriptDriver& d, const ScriptStep& step) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // ReadButton has refused SDL_CONTROLLER_BUTTON_INVALID, which is -1, so the id fits in a
        // Uint8.
        e.cbutton.button = static_cast<Uint8>(step.id);
        if (SDL_PushEvent(&e) < 0)
            return d.Fail(step, std::string("the button could not be sent: ") + SDL_GetError());
    }
    return true;
}

// A controller plugged in or pulled out mid-game: a virtual one of SDL's, which the game sees
// come and go as it sees a real one.
std::string ReadPad(ScriptStep& step, const Args& args) {
    if (args[0] != "plug" && args[0] != "unplug")
        return "a pad is plugged or unplugged, not " + Args::Quote(args[0]);
    step.id = args[0] == "plug" ? 1 : 0;
    return {};
}

bool PlayPad(ScriptDriver& d, const ScriptStep& step) {
    // Kept in a static because Progress is cleared between steps, and unplug needs the device that
    // an earlier plug attached. -1 means none is attached.
    static int s_Device = -1;
    if (step.id == 1) {
        // Plugging in a second time does nothing and passes, while unplugging without a pad fails.
        if (s_Device >= 0) return true;
        s_Device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
        if (s_Device < 0) return d.Fail(step, std::string("no virtual pad: ") + SDL_GetError());
        return true;
    }
    if (s_Device < 0) return d.Fail(step, "no pad is plugged in");
    const int device = s_Device;
    s_Device = -1;
    if (SDL_JoystickDetachVirtual(device) != 0)
        return d.Fail(step, std::string("the pad stays: ") + SDL_GetError());
    return true;
}

// The window is closed as a player closes it; the game hears it at the start of the next frame
// and ends the run there.
bool PlayClose(ScriptDriver& d, const ScriptStep& step) {
    // The call that sends SDL_QUIT returns false, so the step is still under way when the next
    // frame takes the event. The second phase ends the step if it is called once more.
    ScriptDriver::Progress& p = d.Current();
    if (p.phase == 0) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        if (SDL_PushEvent(&e) < 0) return d.Fail(step, std::string("could not close: ") + SDL_GetError());
        p.phase = 1;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Waiting and looking

bool PlayFrames(ScriptDriver& d, const ScriptStep& step) {
    // The first call sets the count without using a frame of it: `frames 3` ends in the fourth
    // call, and `frames 0` in the first.
    ScriptDriver::Progress& p = d.Current();
    if (p.phase == 0) {
        p.phase = 1;
        p.frames = step.count;
    } else {
        --p.frames;
    }
    return p.frames <= 0;
}

bool PlaySettle(ScriptDriver& d, const ScriptStep& step) {
    ScriptDriver::Progress& p = d.Current();
    const std::string busy = d.Busy();
    // One busy frame puts the count back to 0, so a short gap between two animations does not end
    // the wait.
    p.quiet = busy.empty() ? p.quiet + 1 : 0;
    if (p.quiet >= ScriptDriver::kQuietFrames) return true;
    // Each call counts here, quiet or not, unless it ends the step. FramesFor is asked anew each
    // time, so the limit follows the current frame time. The 30 s in the message must follow
    // kSettleSeconds.
    if (++p.frames > d.FramesFor(ScriptDriver::kSettleSeconds))
        return d.Fail(step, "the game did not settle within 30 s: " + busy);
    return false;
}

// Looks once and does not wait, so a script has to let the game settle first if the text is still
// to come.
bool PlayExpect(ScriptDriver& d, const ScriptStep& step) {
    ScriptDriver::Found found = d.Resolve(step.path);
    if (!found.object) return d.Fail(step, found.error);
    if (!found.object->OnStage())
        return d.Fail(step, "expected " + Args::Quote(step.text) + " at " + step.path + ", but " +
                                ScriptDriver::HiddenBecause(found.object));
    const std::string shown = ScriptDriver::ShownText(found.object);
    // A part of the shown text is enough and case matters: `expect PATH 5` also passes on "15".
    if (shown.find(step.text) == std::string::npos)
        return d.Fail(step, "expected " + Args::Quote(step.text) + " at " + step.path + ", found " +
                                Args::Quote(shown));
    return true;
}

// The narration so far holds the text, in the phrase the previous such step found or a later one.
std::string ReadSpoken(ScriptStep& step, const Args& args) {
    // A single quoted argument loses its quotes and keeps the spaces at its ends; anything else is
    // taken as the rest of the line.
    step.text = args.Size() == 1 && args.Quoted(0) ? args[0] : std::string(args.RestOfLine(0));
    if (step.text.empty()) return "TEXT is empty";
    return {};
}

bool PlaySpoken(ScriptDriver& d, const ScriptStep& step) {
    // The index of the phrase that the last `spoken` found, kept between steps. The search starts
    // at that phrase and not after it, so two steps can find two parts of one phrase, but a step
    // cannot go back to an earlier phrase.
    static size_t s_Heard = 0;
    const auto& said = Speech::Said();
    // If the list of phrases has become shorter than the index, the search starts from the
    // beginning.
    if (s_Heard > said.size()) s_Heard = 0;
    for (size_t i = s_Heard; i < said.size(); ++i)
        if (said[i].find(step.text) != std::string::npos) {
            s_Heard = i;
            return true;
        }
    std::string last;
    // At most the last three phrases are named. The size is unsigned, so taking 3 from a shorter
    // list would wrap round to a huge index.
    for (size_t i = said.size() > 3 ? said.size() - 3 : 0; i < said.size(); ++i)
        last += (last.empty() ? "" : " | ") + said[i];
    return d.Fail(step, "expected " + Args::Quote(step.text) + " to be spoken, but the last phrases were " +
                            Args::Quote(last));
}

// Serves both visible and hidden, and looks once without waiting. An object that was found must
// have the wanted state; a path that leads to no object fails, with the one exception below.
bool PlayShown(ScriptDriver& d, const ScriptStep& step, bool wanted) {
    ScriptDriver::Found found = d.Resolve(step.path);
    if (!found.object) {
        // Something absent from the screen counts as hidden. Other errors, such as a path that is
        // not well formed, still fail, so that a mistyped path is not taken for a hidden object.
        if (!wanted && found.absent) return true;
        return d.Fail(step, found.error);
    }
    const bool shown = found.object->OnStage();
    if (shown == wanted) return true;
    if (wanted)
        return d.Fail(
            step, "expected " + step.path + " to be shown, but " + ScriptDriver::HiddenBecause(found.object));
    return d.Fail(step, "expected " + step.path + " to be hidden, but it is shown");
}

bool PlayVisible(ScriptDriver& d, const ScriptStep& step) {
    return PlayShown(d, step, true);
}

bool PlayHidden(ScriptDriver& d, const ScriptStep& step) {
    return PlayShown(d, step, false);
}

bool PlayShot(ScriptDriver& d, const ScriptStep& step) {
    std::string error;
    // The picture has the size set in the driver by SetShotSize, 1472 by 828 unless changed.
    if (!ui::Renderer::Screenshot(d.GetStage(), step.text, d.ShotWidth(), d.ShotHeight(), &error))
        return d.Fail(step, "cannot write the picture " + step.text + ": " + error);
    return true;
}

bool PlayState(ScriptDriver& d, const ScriptStep& step) {
    // NeedGame has failed the step when it returns false, so all that is left is to end it.
    if (!d.NeedGame(step)) return true;
    // A record of its own, so the held save record is not touched; the JSON is the save's.
    GameDataRecord record;
    record.SavePalyerData();
    std::string error;
    if (!FileHelper::WriteWholeFile(step.text, RecordJson::Write(record) + "\n", error))
        return d.Fail(step, "cannot write the state " + step.text + ": " + error);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The world

bool PlayGive(ScriptDriver& d, const ScriptStep& step) {
    if (!d.NeedGame(step)) return true;
    // Checked before anything is handed out, so an unknown id changes nothing in the game.
    if (!StaticData::CardMgr().GetCardInfo(step.id))
        return d.Fail(step, "no card " + std::to_string(step.id) + " in the card table");
    const std::vector<TempData> cards{TempData(step.id, step.count)};
    // When a hook is set, it takes over the giving. Without one the cards go straight to the scene
    // logic, and the main screen must then be told to refresh; it is no error if nobody listens.
    if (ScriptHooks::GiveCards) {
        ScriptHooks::GiveCards(cards);
    } else {
        SceneLogic::AddNewCardList(cards);
        Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    return true;
}

bool PlayAttr(ScriptDriver& d, const ScriptStep& step) {
    if (!d.NeedGame(step)) return true;
    std::vector<std::string> names;
    AttributeDataPtr attribute;
    for (const auto& a : PlayerLogic::AttributeList()) {
        const AttributeInfo* info = a->CurAttributeInfo();
        if (!info) continue;
        // Names are gathered along the way for the error message. Attributes without info are
        // skipped, which is why info can be used without a check after the loop.
        names.push_back(info->Name);
        if (SameName(info->Name, step.text)) attribute = a;
    }
    if (!attribute)
        return d.Fail(step, "no attribute is named " + Args::Quote(step.text) + " (the attributes are " +
                                ScriptDriver::JoinNames(names) + ")");
    const AttributeInfo* info = attribute->CurAttributeInfo();
    // With a MaxValue of 100, a value of 150 fails unless the attribute's IsBeyond is set. Nothing
    // has been changed yet at this point.
    if (step.value > static_cast<float>(info->MaxValue) && !info->IsBeyond)
        return d.Fail(step, info->Name + " goes up to " + std::to_string(info->MaxValue) + ", not " +
                                FormatPlainNumber(step.value));
    // The value is set first, so listeners to the refresh and the death check after it see the new
    // one.
    attribute->ApplyData(step.value);
    Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
    // Health set to nothing is a death like any other.
    if (attribute->AttributeId() == AttributeType::Blood) PlayerLogic::CheckDeath();
    return true;
}

bool PlayTravel(ScriptDriver& d, const ScriptStep& step) {
    if (!d.NeedGame(step)) return true;
    // An id that is not in the table stops here with the list of known scenes, before SwitchScene
    // is called.
    if (!StaticData::SceneMgr().GetSceneInfo(step.id)) {
        std::vector<std::string> ids;
        for (const auto& [id, info] : StaticData::SceneMgr().SceneMap()) ids.push_back(std::to_string(id));
        return d.Fail(step, "no scene " + std::to_string(step.id) + " in the scene table (the scenes are " +
                                ScriptDriver::JoinNames(ids) + ")");
    }
    // The step ends in this same call and does not itself wait for anything that the switch sets
    // going.
    SceneLogic::SwitchScene(step.id);
    return true;
}

// For the rest of the run only, as `--assists` switches them: the player's kept choice stays.
bool PlayAssists(ScriptDriver&, const ScriptStep& step) {
    GameSettings::SetAssistsForRun(step.id != 0);
    return true;
}

// ---------------------------------------------------------------------------------------------

constexpr std::array kSteps{
    ScriptStepRow{"tap", "tap PATH", 1, 1, ReadPath, PlayTap},
    ScriptStepRow{"hold", "hold PATH SECONDS", 2, 2, ReadHold, PlayHold},
    ScriptStepRow{"drag", "drag PATH TO [SECONDS]", 2, 3, ReadDrag, PlayDrag},
    ScriptStepRow{"frames", "frames N", 1, 1, ReadFrames, PlayFrames},
    ScriptStepRow{"settle", "settle", 0, 0, ReadNothing, PlaySettle},
    ScriptStepRow{"expect", "expect PATH TEXT", 2, SIZE_MAX, ReadExpect, PlayExpect},
    ScriptStepRow{"visible", "visible PATH", 1, 1, ReadPath, PlayVisible},
    ScriptStepRow{"hidden", "hidden PATH", 1, 1, ReadPath, PlayHidden},
    ScriptStepRow{"give", "give CARD_ID [COUNT]", 1, 2, ReadGive, PlayGive},
    ScriptStepRow{"attr", "attr NAME VALUE", 2, 2, ReadAttr, PlayAttr},
    ScriptStepRow{"travel", "travel SCENE_ID", 1, 1, ReadTravel, PlayTravel},
    ScriptStepRow{"shot", "shot FILE", 1, 1, ReadFile, PlayShot},
    ScriptStepRow{"state", "state FILE", 1, 1, ReadFile, PlayState},
    ScriptStepRow{"key", "key NAME", 1, 1, ReadKey, PlayKey},
    ScriptStepRow{"button", "button NAME", 1, 1, ReadButton, PlayButton},
    ScriptStepRow{"pad", "pad plug|unplug", 1, 1, ReadPad, PlayPad},
    ScriptStepRow{"spoken", "spoken TEXT", 1, SIZE_MAX, ReadSpoken, PlaySpoken},
    ScriptStepRow{"assists", "assists on|off", 1, 1, ReadAssists, PlayAssists},
    ScriptStepRow{"close", "close", 0, 0, ReadNothing, PlayClose},
    // Played as the file is read: the steps of FILE take its place (ScriptParser.cpp).
    ScriptStepRow{"use", "use FILE", 1, 1, ReadFile, nullptr},
};

}  // namespace

// The table is constexpr and lives as long as the program, so the row pointers and name views that
// steps keep stay valid.
std::span<const ScriptStepRow> ScriptStepRows() {
    return kSteps;
}

// The name must match exactly, case included. Null means that there is no such step, which
// Reader::Read reports together with the list of names.
const ScriptStepRow* FindScriptStep(std::string_view name) {
    for (const ScriptStepRow& row : kSteps)
        if (row.name == name) return &row;
    return nullptr;
}
