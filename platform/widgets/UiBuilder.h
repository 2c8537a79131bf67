#pragma once
// Lays UI out in code so a panel reads top to bottom like the screen:
//
//   UiBuilder ui(*canvas);
//   UiNode pause = ui.Panel("PanelPause", Color(0, 0, 0, 0.6f));
//   UiBuilder in = pause.Inside();
//   in.Text("Title", "暂停", 64).At(0, 600);
//   in.Button("ButContinue", "btn_green", "继续").Size(500, 150).At(0, 100)
//       .OnClick(this, &PauseScreen::ButContinue);
//
// Every object made is a child of the builder's parent and carries a RectTransform;
// by default it is centred in its parent (anchors and pivot 0.5, 0.5). Positions and
// sizes are canvas units (the layout's 1080 x 1920).
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace platform {

class UiBuilder;

// Widgets described as data, with the defaults a new widget has; a builder line then
// names only what differs:
//
//   in.Text("Title", {.text = "继续游戏？", .fontSize = 72, .bold = true}).At(0, 450);
//   in.Button("ButNext", ButtonDef{.sprite = "btn_green", .label = "下一关"}).Size(480, 140);
//
// Name the struct where two strings are given (as for ButtonDef above): a braced pair of
// strings could also make the sprite name of the older overloads.
// The rim of a button's light label (Text::outline).
inline const Color kButtonLabelRim{0, 0, 0, 0.6f};

struct TextDef {
    std::string text{};
    float fontSize = 40;
    Color color{1, 1, 1, 1};
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

struct ImageDef {
    std::string sprite{};  // empty: a plain rectangle of the colour
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // false lets the pointer through to what is under it
};

struct ButtonDef {
    std::string sprite{};
    std::string label{};  // empty: no label child
    float fontSize = 48;
    Color labelColor{1, 1, 1, 1};
    bool bold = false;
};

// One made object, with chainable layout setters.
class UiNode {
public:
    explicit UiNode(GameObject* object) : object_(object) {}

    GameObject* Object() const { return object_; }
    RectTransform& Rect() const { return *object_->GetComponent<RectTransform>(); }
    template <class T>
    T* Get() const {
        return object_->GetComponent<T>();
    }

    // anchoredPosition.
    UiNode& At(float x, float y);
    // sizeDelta (the size itself, with equal anchors).
    UiNode& Size(float w, float h);
    // Pins the object to a point of its parent (0..1 each way) by that same point of its
    // own: Anchor(0, 1) puts its top-left corner at the parent's top-left corner.
    UiNode& Anchor(float x, float y);
    UiNode& Anchors(Vec2 min, Vec2 max);
    UiNode& Pivot(float x, float y);
    // Fills the parent, inset by margins.
    UiNode& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UiNode& Scale(float s);
    // The colour of the object's graphic (image or text).
    UiNode& Tint(Color color);
    UiNode& Active(bool active);
    // Adds a CanvasGroup (panels faded or switched as a whole).
    UiNode& Group(float alpha = 1, bool interactable = true, bool blocksRaycasts = true);

    template <class T>
    UiNode& OnClick(T* target, void (T::*method)()) {
        if (auto* b = object_->GetComponent<platform::Button>()) b->onClick.Add(target, method);
        return *this;
    }
    UiNode& OnClick(const void* owner, std::function<void()> handler);

    // A builder for this object's children; for a scroll view, its content's.
    UiBuilder Inside() const;

private:
    GameObject* object_;
};

class UiBuilder {
public:
    explicit UiBuilder(GameObject& parent) : parent_(&parent) {}

    // A root object with a Canvas (and its RectTransform); make it persistent if needed.
    static UiNode MakeCanvas(std::string name, int sortingOrder = 0);

    // An empty rectangle, to group children.
    UiNode Rect(std::string name, float w = 100, float h = 100);
    // A full-screen (parent-filling) coloured image that catches the pointer, so what is
    // behind the panel cannot be pressed.
    UiNode Panel(std::string name, Color color);
    // A sprite of the atlas (empty name: a plain rectangle of the colour).
    UiNode Image(std::string name, std::string sprite, float w = 100, float h = 100, Color color = {});
    // A label; its rectangle is as wide as the parent's and one and a half lines high.
    UiNode Text(std::string name, std::string text, float fontSize, Color color = {});
    // An image with a Button, and a label child named "Text" filling it (no label when
    // the text is empty).
    UiNode Button(std::string name, std::string sprite, std::string label = "", float fontSize = 48);
    // The same, from definitions.
    UiNode Text(std::string name, const TextDef& def);
    UiNode Image(std::string name, const ImageDef& def, float w = 100, float h = 100);
    UiNode Button(std::string name, const ButtonDef& def);
    // A horizontal slider over a background image, with children "Fill" and "Handle".
    UiNode Slider(std::string name, std::string background, std::string fill, std::string handle,
                  float w = 600, float h = 40);
    // A vertical scroll view that clips, with a child "Content" pinned to its top and as
    // wide as it; give Content its height.
    UiNode ScrollView(std::string name, float w = 800, float h = 1000);

private:
    GameObject* Make(std::string name) const;
    GameObject* parent_;
};

}  // namespace platform
