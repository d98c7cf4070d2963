#pragma once

#include <functional>
#include <vector>

#include "data/card/TempData.h"

// What the script driver (emberwild --script) asks of the main screen without knowing its
// classes. The main screen sets both when it is built and clears them when it goes away.
struct ScriptHooks {
    // True while the main screen's operation queue holds steps or runs one; `settle` waits for false.
    static inline std::function<bool()> OperationQueueBusy;
    // Places new cards the way the main screen's new-cards placement does; `give` calls it.
    static inline std::function<void(const std::vector<TempData>&)> GiveCards;
};
