#pragma once

// The first step of every teardown of a game; the managers clear their own state after it.
class LogicMgr {
public:
    static void DestroyAllData() {}
    static void OnUpdate() {}
};
