#pragma once
// Base of every panel opened by name through the UIManager: a behaviour on the panel's
// root object. Overrides call the base first, then do their own work (the base is empty).
// A panel type derives from UIBaseOf<PanelType> so that copies of it clone as itself; a
// plain UIBase serves for an object that only needs to be opened and closed.
#include "platform/core/Behaviour.h"

class UIBase : public platform::BehaviourOf<UIBase> {
public:
    // Once, on the first open: as a rule, hook up the panel's buttons.
    virtual void Init() {}
    // On every open: as a rule, subscribe to game events and fill the texts.
    virtual void Open() {}
    // On every close: undo what Open subscribed.
    virtual void Close() {}
};

template <class T>
using UIBaseOf = platform::ComponentOf<T, UIBase>;
