/*
 * Taps copies of a button template to check where their click handlers land. The template gets two
 * handlers, one on its own component and one on a screen outside it, before it is copied. The
 * order of entries in the shared log then shows which object each tap reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/RefList.h"

using namespace platform;
using namespace platform::testing;

namespace {

// An option card of a list: a button whose click says which card it is.
class Card : public BehaviourOf<Card> {
public:
    std::vector<std::string>* log = nullptr;
    std::string id;
    void OnSelect() { log->push_back(id); }
};

// Outside the cards: a handler on it stays where it points.
class ListScreen : public BehaviourOf<ListScreen> {
public:
    std::vector<std::string>* log = nullptr;
    void OnAnyCard() { log->push_back("screen"); }
};

}  // namespace

using ButtonClone = UiTest;

TEST_F(ButtonClone, ACopiedButtonCallsItsOwnCopysBehaviourAndStillTheOutsideOne) {
    std::vector<std::string> log;
    auto* screen = canvas->AddComponent<ListScreen>();
    screen->log = &log;
    UiBuilder in(*canvas);
    UiNode tmpl = in.Button("Card", "btn_blue").Size(200, 100).At(0, 300);
    auto* card = tmpl.Object()->AddComponent<Card>();
    card->log = &log;
    card->id = "template";
    // Both are added before any copy is made, so the copies get them from the template alone.
    tmpl.OnClick(card, &Card::OnSelect).OnClick(screen, &ListScreen::OnAnyCard);

    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = GameObject::Instantiate(*tmpl.Object(), canvas);
        copy->GetComponent<RectTransform>()->anchoredPosition = {0, -200.0f * static_cast<float>(i)};
        // Renamed after copying, so a handler still bound to the template's card would log
        // "template". The log pointer is not set again: the copy has it from the template.
        copy->GetComponent<Card>()->id = "copy" + std::to_string(i);
        copies.push_back(copy);
    }
    tmpl.Object()->SetActive(false);
    Frame();
    for (GameObject* copy : copies) Tap(CenterOf(copy));
    EXPECT_EQ(log, (std::vector<std::string>{"copy0", "screen", "copy1", "screen", "copy2", "screen"}));
}
