#pragma once
// World visuals described as data, each with the defaults a new one has:
//
//   AddSprite(*square, {.sprite = "square_red", .size = {0.95f, 0.95f}});
//   AddTextMesh(*label, {.height = 0.4f, .bold = true, .order = 1});
#include <string>

#include "platform/foundation/Math.h"

namespace platform {

class GameObject;
class SpriteRenderer;
class TextMesh;

struct SpriteDef {
    std::string sprite{};
    Vec2 size{1, 1};  // world units
    Color color{1, 1, 1, 1};
    int order = 0;  // sorting order: higher is drawn over lower
};

struct TextMeshDef {
    std::string text{};
    float height = 0.4f;  // world units of one line
    bool bold = false;
    Color color{1, 1, 1, 1};
    int order = 0;
};

SpriteRenderer* AddSprite(GameObject& object, const SpriteDef& def);
TextMesh* AddTextMesh(GameObject& object, const TextMeshDef& def);

}  // namespace platform
