/*
 * Turns plain descriptions into components: each function adds one to the object, copies the
 * fields over and returns it, so the caller can still set what the description lacks, such as
 * fillAmount or anchor.
 */
#include "platform/graphics/SpriteDef.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"

namespace platform {

SpriteRenderer* AddSprite(GameObject& object, const SpriteDef& def) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->sprite = def.sprite;
    renderer->size = def.size;
    renderer->color = def.color;
    renderer->sortingOrder = def.order;
    return renderer;
}

TextMesh* AddTextMesh(GameObject& object, const TextMeshDef& def) {
    auto* mesh = object.AddComponent<TextMesh>();
    mesh->text = def.text;
    mesh->characterHeight = def.height;
    mesh->bold = def.bold;
    mesh->color = def.color;
    mesh->sortingOrder = def.order;
    return mesh;
}

}  // namespace platform
