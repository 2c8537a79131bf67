/*
 * Builds UI trees in code: a UiBuilder creates objects under its parent, and each comes back as a
 * UiNode whose setters return the node for chaining. Setters write straight to the components, so
 * where two touch the same field the later call wins. Inside gives a builder for the node's
 * children, which is how trees are nested. The overloads that take a Def struct build through the
 * plain ones and then set the remaining fields.
 */
#include "platform/widgets/UiBuilder.h"

#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

namespace platform {

UiNode& UiNode::At(float x, float y) {
    Rect().anchoredPosition = {x, y};
    return *this;
}

UiNode& UiNode::Size(float w, float h) {
    Rect().sizeDelta = {w, h};
    return *this;
}

// Sets the pivot too, so the object hangs by the matching corner or edge: Anchor(1, 1).At(-20,
// -20) leaves its top right corner 20 units in from the parent's. A different pivot has to be set
// after this call.
UiNode& UiNode::Anchor(float x, float y) {
    Rect().SetAnchors({x, y}, {x, y});
    Rect().pivot = {x, y};
    return *this;
}

// Leaves the pivot alone, unlike Anchor. On an axis where min and max differ, the Size value is
// added to the anchored part, so 0 there means an exact fit.
UiNode& UiNode::Anchors(Vec2 min, Vec2 max) {
    Rect().SetAnchors(min, max);
    return *this;
}

UiNode& UiNode::Pivot(float x, float y) {
    Rect().pivot = {x, y};
    return *this;
}

UiNode& UiNode::Stretch(float left, float bottom, float right, float top) {
    Rect().Stretch(left, bottom, right, top);
    return *this;
}

UiNode& UiNode::Scale(float s) {
    object_->transform().SetLocalScale({s, s, 1});
    return *this;
}

// Looks at this object only: tinting a button colours its image, not its label, which is a child.
// Without a Graphic it does nothing.
UiNode& UiNode::Tint(Color color) {
    if (auto* g = object_->GetComponent<Graphic>()) g->color = color;
    return *this;
}

UiNode& UiNode::Active(bool active) {
    object_->SetActive(active);
    return *this;
}

// Reuses a group already there, and a second call replaces all three settings.
UiNode& UiNode::Group(float alpha, bool interactable, bool blocksRaycasts) {
    auto* group = object_->GetComponent<CanvasGroup>();
    if (!group) group = object_->AddComponent<CanvasGroup>();
    group->alpha = alpha;
    group->interactable = interactable;
    group->blocksRaycasts = blocksRaycasts;
    return *this;
}

// Without a Button on the object the handler is dropped silently.
UiNode& UiNode::OnClick(const void* owner, std::function<void()> handler) {
    if (auto* b = object_->GetComponent<platform::Button>()) b->onClick.Add(owner, std::move(handler));
    return *this;
}

// Children of a scroll view go under its content, not the view itself, or they would stay put
// while the list scrolls.
UiBuilder UiNode::Inside() const {
    if (auto* scroll = object_->GetComponent<ScrollRect>()) {
        if (RectTransform* content = scroll->content.Get()) return UiBuilder(content->gameObject());
    }
    return UiBuilder(*object_);
}

UiNode UiBuilder::MakeCanvas(std::string name, int sortingOrder) {
    GameObject* root = GameObject::Create(std::move(name));
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return UiNode(root);
}

GameObject* UiBuilder::Make(std::string name) const {
    GameObject* object = GameObject::Create(std::move(name), parent_);
    object->SetLayer(parent_->Layer());
    // Needed even on a plain grouping object: the canvas is found through an unbroken chain of
    // RectTransforms, so a gap would leave everything below without a layout.
    object->AddComponent<RectTransform>();
    return object;
}

UiNode UiBuilder::Rect(std::string name, float w, float h) {
    UiNode node(Make(std::move(name)));
    return node.Size(w, h);
}

UiNode UiBuilder::Panel(std::string name, Color color) {
    GameObject* object = Make(std::move(name));
    object->AddComponent<UiImage>()->color = color;
    UiNode node(object);
    return node.Stretch();
}

UiNode UiBuilder::Image(std::string name, std::string sprite, float w, float h, Color color) {
    GameObject* object = Make(std::move(name));
    auto* image = object->AddComponent<UiImage>();
    image->sprite = std::move(sprite);
    image->color = color;
    UiNode node(object);
    return node.Size(w, h);
}

UiNode UiBuilder::Text(std::string name, std::string text, float fontSize, Color color) {
    GameObject* object = Make(std::move(name));
    auto* label = object->AddComponent<platform::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    UiNode node(object);
    // Spans the parent's width at half its height, one and a half font sizes tall: font size 40
    // gives a box 60 high.
    node.Anchors({0, 0.5f}, {1, 0.5f}).Size(0, fontSize * 1.5f);
    return node;
}

UiNode UiBuilder::Button(std::string name, std::string sprite, std::string label, float fontSize) {
    // The size is only a starting one, which a later Size call replaces.
    UiNode node = Image(std::move(name), std::move(sprite), 400, 120);
    node.Object()->AddComponent<platform::Button>();
    if (!label.empty()) {
        // The child's name matters: the ButtonDef overload finds the label by "Text".
        UiBuilder inside(*node.Object());
        // A button's light label gets a dark rim: white on a bright fill reads poorly.
        inside.Text("Text", std::move(label), fontSize).Stretch().Get<platform::Text>()->outline =
            kButtonLabelRim;
    }
    return node;
}

UiNode UiBuilder::Text(std::string name, const TextDef& def) {
    UiNode node = Text(std::move(name), def.text, def.fontSize, def.color);
    auto* label = node.Get<platform::Text>();
    label->bold = def.bold;
    label->align = def.align;
    return node;
}

UiNode UiBuilder::Image(std::string name, const ImageDef& def, float w, float h) {
    UiNode node = Image(std::move(name), def.sprite, w, h, def.color);
    node.Get<UiImage>()->raycastTarget = def.raycastTarget;
    return node;
}

UiNode UiBuilder::Button(std::string name, const ButtonDef& def) {
    UiNode node = Button(std::move(name), def.sprite, def.label, def.fontSize);
    // An empty label made no child, so there may be nothing to style.
    if (GameObject* text = node.Object()->FindChild("Text")) {
        if (auto* label = text->GetComponent<platform::Text>()) {
            label->color = def.labelColor;
            label->bold = def.bold;
        }
    }
    return node;
}

UiNode UiBuilder::Slider(std::string name, std::string background, std::string fill, std::string handle,
                         float w, float h) {
    UiNode node = Image(std::move(name), std::move(background), w, h);
    UiBuilder inside(*node.Object());
    UiNode fillNode = inside.Image("Fill", std::move(fill));
    // Zero width at the left edge. The slider moves only the right anchor, and with size 0 the
    // fill is exactly that share: 0.3 of a 400 wide slider is 120.
    fillNode.Anchors({0, 0}, {0, 1}).Pivot(0, 0.5f).Size(0, 0);
    UiNode handleNode = inside.Image("Handle", std::move(handle), h * 1.5f, h * 1.5f);
    // Both x anchors are moved together, so the handle keeps its size and its pivot rides on the
    // value.
    handleNode.Anchors({0, 0.5f}, {0, 0.5f});
    // The anchors set above already match the slider's initial value of 0 in its default range of
    // 0 to 1, so the visuals are right before the first change.
    auto* slider = node.Object()->AddComponent<platform::Slider>();
    slider->fillRect = &fillNode.Rect();
    slider->handleRect = &handleNode.Rect();
    // Left unset, the target would be the graphic on the slider's own object, and a press would
    // darken the background instead of the handle.
    slider->targetGraphic = handleNode.Get<Graphic>();
    return node;
}

UiNode UiBuilder::ScrollView(std::string name, float w, float h) {
    GameObject* object = Make(std::move(name));
    // Invisible, but it catches the pointer between the items so the list drags there too.
    object->AddComponent<UiImage>()->color = Color{1, 1, 1, 0};
    // The ScrollRect's viewport is left empty, so this one rectangle both clips the items and sets
    // the scroll range.
    object->AddComponent<RectMask>();
    UiNode node(object);
    node.Size(w, h);
    UiNode content = UiBuilder(*object).Rect("Content");
    // Hangs from the top edge at full width, so growing the height extends it downwards. It starts
    // as tall as the view and cannot scroll until it is made taller: 1000 in a view of 400 gives
    // 600 units of travel.
    content.Anchors({0, 1}, {1, 1}).Pivot(0.5f, 1).Size(0, h).At(0, 0);
    auto* scroll = object->AddComponent<ScrollRect>();
    scroll->content = &content.Rect();
    return node;
}

}  // namespace platform
