#pragma once
// The builders of the single reward panels (RewardPanels.h puts them together), and the
// small helpers they share. Each panel is made switched off; the panel manager switches
// it on.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Math.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/widgets/UiBuilder.h"
#include "ui/UIBase.h"

class RedpacketMainUI;

namespace RewardPanelParts {

inline const platform::Color kGold = platform::Color::Rgb(0xffcf5a);
inline const platform::Color kWhite{1, 1, 1, 1};
inline const platform::Color kLabel = platform::Color::Rgb(0xc8cce0);
inline const platform::Color kDim{0, 0, 0, 0.65f};

// A clip of one property of one object (path "" for the animated object itself).
platform::ClipRef Clip(std::string name, float length, bool loop, std::string path,
                       platform::AnimatedProperty property, std::vector<platform::Keyframe> keys);
// Scales from 0 with a little overshoot: the usual way something pops up.
platform::ClipRef PopClip(std::string name, float length, std::string path = "");

RedpacketMainUI* BuildHud(platform::UiBuilder& canvas);
UIBase* BuildDialog(platform::UiBuilder& canvas);
// The three star panels, flying to the balance of `hud`.
std::vector<UIBase*> BuildStarPanels(platform::UiBuilder& canvas, RedpacketMainUI& hud);
UIBase* BuildBox(platform::UiBuilder& canvas);
UIBase* BuildLimitedTime(platform::UiBuilder& canvas);

}  // namespace RewardPanelParts
