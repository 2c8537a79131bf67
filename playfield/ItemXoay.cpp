/*
 * Remembers whether a ball touched the item and removes it at the end of such a turn.
 * OnTriggerEnter sets the flag, the static end-of-turn event calls EndTurn, and an untouched item
 * stays listening for the next turn.
 */
#include "playfield/ItemXoay.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "playfield/BallControll.h"
#include "playfield/Item.h"
#include "playfield/PlayLayers.h"

void ItemXoay::OnEnable() {
    active = false;
    // Remove first, so EndTurn cannot be registered twice.
    BallControll::eventEndTurn.Remove(this, &ItemXoay::EndTurn);
    BallControll::eventEndTurn.Add(this, &ItemXoay::EndTurn);
}

void ItemXoay::OnDisable() {
    BallControll::eventEndTurn.Remove(this, &ItemXoay::EndTurn);
}

void ItemXoay::OnTriggerEnter(platform::Collider& other) {
    const int layer = other.gameObject().Layer();
    if (layer == PlayLayers::kRemoval || layer == PlayLayers::kItemRemoval) gameObject().SetActive(false);
    if (layer == PlayLayers::kBall) active = true;
}

void ItemXoay::EndTurn() {
    if (!active) return;
    Item::SetBoardKey(stt, 0);
    BallControll::eventEndTurn.Remove(this, &ItemXoay::EndTurn);
    gameObject().SetActive(false);
}
