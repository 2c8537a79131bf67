#pragma once
// The star panels: when a star is reached in play, the play field opens the panel of that
// star and raises its star event; the panel then plays its clip, red packets flying up to
// the balance, and hides itself when the clip ends. A saved game being restored opens
// none of them.
//
//   "RedpacketFlyUI"  star 1, clip "RedpacketFlyUI_1"
//   "RedpacketFlyUI1" star 2, clip "RedpacketFlyUI_2"
//   "RedpacketFlyUI2" star 3, clip "RedpacketFlyUI_3"
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/RectTransform.h"
#include "ui/UIBase.h"

// What the three panels share; each panel type only names itself and its star.
class RedpacketFlyPanel : public UIBase {
public:
    void Open() override;
    void Close() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;

    // The star event's handler: plays the clip for this panel's own star only.
    void PlayAnimator(int32_t star);

    virtual const char* PanelName() const = 0;
    virtual int32_t Star() const = 0;
    // The clip's state name, "RedpacketFlyUI_" followed by the star.
    const char* StateName() const;

    platform::Ref<platform::Animator> animator;
    // The red packets that fly, as one group, from the middle of the screen to flyTarget
    // (the balance) along the clip, whose length in seconds is clipLength.
    platform::Ref<platform::RectTransform> flyer;
    platform::Ref<platform::RectTransform> flyTarget;
    float clipLength = 0;

private:
    bool playing_ = false;
    platform::Vec2 flyFrom_;
    platform::Vec2 flyTo_;
};

template <class T>
using RedpacketFlyPanelOf = platform::ComponentOf<T, RedpacketFlyPanel>;

class RedpacketFlyUI : public RedpacketFlyPanelOf<RedpacketFlyUI> {
public:
    static constexpr const char* NAME = "RedpacketFlyUI";
    const char* PanelName() const override { return NAME; }
    int32_t Star() const override { return 1; }
};

class RedpacketFlyUI1 : public RedpacketFlyPanelOf<RedpacketFlyUI1> {
public:
    static constexpr const char* NAME = "RedpacketFlyUI1";
    const char* PanelName() const override { return NAME; }
    int32_t Star() const override { return 2; }
};

class RedpacketFlyUI2 : public RedpacketFlyPanelOf<RedpacketFlyUI2> {
public:
    static constexpr const char* NAME = "RedpacketFlyUI2";
    const char* PanelName() const override { return NAME; }
    int32_t Star() const override { return 3; }
};
