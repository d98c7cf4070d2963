/*
 * Shows the seed of the journal under way, starts a journal from a typed code and lists the past
 * ones. The seed line helpers work on whatever pane they are given: BindSeedLine attaches the copy
 * button, ShowSeedLine refreshes what is seen. The seed window parses its field, hands the result
 * to RunLogic and only then starts the game. The journals window keeps just a page number;
 * PageText builds the texts from the history and ShowPage puts them on the pane.
 */
#include "view/home/UI_Journal_Windows.h"

#include <algorithm>
#include <ctime>

#include "data/tips/SystemTips.h"
#include "logic/run/RunHistory.h"
#include "logic/run/RunLogic.h"
#include "logic/run/RunSeed.h"
#include "ui/Component.h"
#include "ui/TextInput.h"
#include "view/UIWindowsView.h"
#include "view/home/HomeStart.h"
#include "view/home/UI_Home_Window.h"

namespace {

std::string Tip(const std::string& key, const std::vector<std::string>& args = {}) {
    return SystemTips::GetTipsContent(key, args);
}

// A fight passes the foe to its text. Any other end builds its key from RunEndName, so a new
// RunEnd value needs a tip under "Journals_End_" plus that name.
std::string EndText(const RunEntry& e) {
    if (e.end == RunEnd::Fight) return Tip("Journals_End_fight", {e.foe});
    return Tip(std::string("Journals_End_") + RunEndName(e.end));
}

// The entry keeps seconds while UtcDay is given milliseconds, so 86400 is passed as 86400000. The
// product is 64 bits wide.
std::string DateOf(int64_t seconds) {
    return RunSeed::DayText(RunSeed::UtcDay(seconds * 1000));
}

// A daily value of 0 or less means an ordinary journal, shown by its code alone; otherwise the day
// follows the code after a space.
std::string SeedText(const RunEntry& e) {
    std::string text = RunSeed::Code(e.seed);
    if (e.daily > 0)
        text +=
            " " + Tip(e.practice ? "Journals_Daily_Practice" : "Journals_Daily", {RunSeed::DayText(e.daily)});
    return text;
}

}  // namespace

// Empty while no run is active; ShowSeedLine relies on that to hide the copy button.
std::string SeedLineText() {
    if (!RunLogic::Active()) return {};
    if (RunLogic::Daily() > 0)
        return Tip(RunLogic::Practice() ? "Journal_Seed_Daily_Practice" : "Journal_Seed_Daily",
                   {RunLogic::SeedCode(), RunSeed::DayText(RunLogic::Daily())});
    return Tip("Journal_Seed", {RunLogic::SeedCode()});
}

void ShowSeedLine(ui::Component& pane) {
    const std::string line = SeedLineText();
    if (ui::Object* seed = pane.GetChild("seed")) seed->SetText(line);
    if (ui::Object* copy = pane.GetChild("copySeedBtn")) copy->SetVisible(!line.empty());
}

void BindSeedLine(ui::Component& pane) {
    if (ui::Object* copy = pane.GetChild("copySeedBtn"))
        copy->OnClick([](ui::EventContext&) {
            // The run is looked up at the click, not when the button is bound, so one binding
            // serves later journals too.
            if (!RunLogic::Active()) return;
            ui::Clipboard::Set(RunLogic::SeedCode());
            UIWindowsView::ShowFadeTips(Tip("Journal_Seed_Copied", {RunLogic::SeedCode()}));
        });
}

// ---------------------------------------------------------------------------------------------

bool UI_Seed_Window::SetOut() {
    ui::Component* pane = ContentPane();
    // A missing pane, a missing child or a child of another type all end as null here, and the
    // method returns false without a message.
    auto* input = pane ? dynamic_cast<ui::TextInput*>(pane->GetChild("codeInput")) : nullptr;
    if (!input) return false;
    // An unreadable code leaves the window open and RunLogic's next start untouched, so the player
    // can correct it.
    const auto seed = RunSeed::Parse(input->Value());
    if (!seed) {
        if (ui::Object* error = pane->GetChild("error")) error->SetText(Tip("Journal_Seed_Bad"));
        return false;
    }
    RunLogic::ChooseNextStart(RunStart{*seed});
    HideImmediately();
    // The home page opened this window and is still showing, so it has to go as well.
    if (auto* home = UIWindowsView::Find<UI_Home_Window>()) home->HideImmediately();
    StartGameFromHome();
    return true;
}

void UI_Seed_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    auto* input = dynamic_cast<ui::TextInput*>(pane->GetChild("codeInput"));
    if (input) {
        input->OnSubmit([this] { SetOut(); });
        // Any edit removes the reason given for the previous attempt, which no longer describes
        // the text in the field.
        input->OnEdited([pane] {
            if (ui::Object* error = pane->GetChild("error")) error->SetText("");
        });
    }
    if (ui::Object* paste = pane->GetChild("pasteBtn"))
        paste->OnClick([input](ui::EventContext&) {
            if (!input) return;
            // Emptied first so that the pasted code replaces what was typed instead of joining it.
            input->SetValue("");
            input->Paste();
        });
    if (ui::Object* start = pane->GetChild("startBtn"))
        start->OnClick([this](ui::EventContext&) { SetOut(); });
}

void UI_Seed_Window::OnShown() {
    WindowEx::OnShown();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* error = pane->GetChild("error")) error->SetText("");
    if (auto* input = dynamic_cast<ui::TextInput*>(pane->GetChild("codeInput"))) input->Focus();
}

// ---------------------------------------------------------------------------------------------

std::string UI_Journals_Window::PageText(int page, int* pages, std::string* summary) {
    // The history is loaded again on each call, so turning a page also picks up newly added
    // entries.
    const std::vector<RunEntry> best = RunHistory::Best(RunHistory::Load().entries);
    const int count = static_cast<int>(best.size());
    // Rounds up: 10 entries at 9 a page give 18 / 9 = 2 pages. No entries give 0, raised to 1 so
    // that the clamp below has a valid range.
    const int pageCount = std::max(1, (count + kPerPage - 1) / kPerPage);
    if (pages) *pages = pageCount;
    if (summary) {
        const auto rescues = std::count_if(best.begin(), best.end(),
                                           [](const RunEntry& e) { return e.end == RunEnd::Rescued; });
        *summary = count == 0 ? std::string()
                              : Tip("Journals_Summary", {std::to_string(count), std::to_string(rescues)});
    }
    // Returns only after pages and summary are filled, so the caller has usable values for an
    // empty history too.
    if (count == 0) return Tip("Journals_Empty");
    page = std::clamp(page, 0, pageCount - 1);
    std::string text;
    // The second page of 10 entries covers only index 9, shown as number 10: the numbering runs on
    // across pages.
    for (int i = page * kPerPage; i < std::min(count, (page + 1) * kPerPage); ++i) {
        const RunEntry& e = best[static_cast<size_t>(i)];
        if (!text.empty()) text += "\n";
        text += Tip("Journals_Line", {std::to_string(i + 1), EndText(e), std::to_string(e.Day()), SeedText(e),
                                      DateOf(e.endedAt), std::to_string(e.places), std::to_string(e.ideas)});
    }
    return text;
}

void UI_Journals_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* prev = pane->GetChild("prevBtn"))
        prev->OnClick([this](ui::EventContext&) {
            m_Page = std::max(0, m_Page - 1);
            ShowPage();
        });
    if (ui::Object* next = pane->GetChild("nextBtn"))
        next->OnClick([this](ui::EventContext&) {
            // May step past the last page; ShowPage brings it back into range.
            ++m_Page;
            ShowPage();
        });
}

void UI_Journals_Window::OnShown() {
    WindowEx::OnShown();
    m_Page = 0;
    ShowPage();
}

void UI_Journals_Window::ShowPage() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    int pages = 1;
    std::string summary;
    const std::string text = PageText(m_Page, &pages, &summary);
    // PageText clamps only its own copy of the page, so the member is clamped here too; otherwise
    // the label and arrows could disagree with the lines shown.
    m_Page = std::clamp(m_Page, 0, pages - 1);
    if (ui::Object* list = pane->GetChild("list")) list->SetText(text);
    if (ui::Object* sum = pane->GetChild("summary")) sum->SetText(summary);
    if (ui::Object* page = pane->GetChild("pageText"))
        page->SetText(pages > 1 ? Tip("Journals_Page", {std::to_string(m_Page + 1), std::to_string(pages)})
                                : "");
    // With two pages, page 0 shows only the next button and page 1 only the previous one.
    if (ui::Object* prev = pane->GetChild("prevBtn")) prev->SetVisible(m_Page > 0);
    if (ui::Object* next = pane->GetChild("nextBtn")) next->SetVisible(m_Page + 1 < pages);
}
