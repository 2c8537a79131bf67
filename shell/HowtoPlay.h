#pragma once
// The help viewer: nine pages, each a picture drawn by the game with a caption under it,
// "1/9" ... "9/9", previous and next. Opened from the pause panel; while it is up the back
// key closes it (back-key status 7).
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "shell/HelpPages.h"

class HowtoPlay : public platform::BehaviourOf<HowtoPlay> {
public:
    static constexpr int kPages = 9;

    platform::Ref<platform::UiImage> imgSlide;
    platform::Ref<platform::Text> text;  // the page counter
    platform::Ref<platform::GameObject> butPrevious;
    platform::Ref<platform::GameObject> butNext;
    // The page pictures ("tut1" ... "tut9") and the caption under each.
    std::array<std::string, kPages> tut;
    platform::Ref<platform::Text> caption;
    std::array<std::string, kPages> captions;
    // Children of the picture: each page's numbers, written over it in the game's font.
    std::array<platform::Ref<platform::Text>, HelpPages::kMaxLabels> numbers;

    void OnEnable() override;
    void DeclareRefs(platform::RefList& refs) override;

    void ButNext();
    void ButPrevious();
    void ButClose();

    // The page shown, 1-9.
    int State() const { return state; }

private:
    void ShowPage();
    void ShowNumbers();
    int state = 1;
};
