#pragma once
// The ready animation ("ReadyUI"): opened by the play field at every level start, it plays
// its "Ready" state each time the level-start event is raised. Never closed once opened;
// nothing of it takes the pointer.
#include "platform/core/Object.h"
#include "platform/graphics/Animator.h"
#include "ui/UIBase.h"

class ReadyUI : public UIBaseOf<ReadyUI> {
public:
    static constexpr const char* NAME = "ReadyUI";
    static constexpr const char* kReadyState = "Ready";

    platform::Ref<platform::Animator> animator;

    void Open() override;
    void Close() override;
    void DeclareRefs(platform::RefList& refs) override { refs(animator); }
    void Play();
    // How many times the animation has started (for the snapshot).
    int Plays() const { return plays_; }

private:
    int plays_ = 0;
};
