#pragma once
// One level cell of the level map: its number, a lock when it is out of reach, up to
// three stars when it is open, the frontier glow on the highest unlocked level. Tapping
// an open cell starts that level through the loading panel.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

class SelectLevel : public platform::BehaviourOf<SelectLevel> {
public:
    static constexpr int kStars = 3;

    platform::Ref<platform::GameObject> panelLoading;
    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::UiImage> imgLock;
    std::array<platform::Ref<platform::UiImage>, kStars> stars;
    std::string starOn = "star_on";
    std::string starOff = "star_off";
    platform::Ref<platform::Button> button;
    platform::Ref<platform::GameObject> effect;

    // The highest unlocked level, read by the start menu each time the menu scene loads.
    inline static int levelUnlock = 0;
    inline static const platform::GlobalReset levelUnlockReset_{"SelectLevel::levelUnlock",
                                                                [] { levelUnlock = 0; }};

    void DeclareRefs(platform::RefList& refs) override;

    void SetData(int index);
    // The cell's button.
    void Level();

    int ShownLevel() const { return level; }

private:
    int level = 0;
};
