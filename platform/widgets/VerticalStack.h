#pragma once
// Stacks objects in a column, top to bottom, `spacing` canvas units apart, the column
// centred across its parent and around `centerY` (or hanging from `topY` when set): its
// own children in sibling order, or,
// when `items` is given, those objects (children of one parent, which may hold other
// things too) in that order. Objects switched off leave no gap, so one panel serves
// layouts with different buttons. Each keeps its size; anchors and position are the
// stack's. A `frame` (a card drawn behind, in the same parent) keeps its top and ends
// `frameMargin` below the column, so the card fits what is shown. Laid out when switched
// on and every frame.
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

class VerticalStack : public BehaviourOf<VerticalStack> {
public:
    float spacing = 20;
    float centerY = 0;
    std::optional<float> topY;
    std::vector<Ref<GameObject>> items;
    Ref<RectTransform> frame;
    float frameMargin = 0;

    void DeclareRefs(RefList& refs) override { refs(items, frame); }
    void OnEnable() override { Arrange(); }
    void OnUpdate() override { Arrange(); }
    // Places the children now.
    void Arrange();
};

}  // namespace platform
