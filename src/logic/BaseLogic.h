#pragma once

// A base for managers that want a frame and a teardown hook.
class BaseLogic {
public:
    virtual ~BaseLogic() = default;
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}
};
