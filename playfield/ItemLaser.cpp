/*
 * Fires beams whenever a ball enters the laser and takes the laser off the board at the end of a
 * turn in which it was touched. OnTriggerEnter sets active, and EndTurn, called through
 * BallControll's event, reads it. OnEnable clears the flag and subscribes, so a laser switched on
 * again starts untouched.
 */
#include "playfield/ItemLaser.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "platform/physics/Collider.h"
#include "playfield/BallControll.h"
#include "playfield/Item.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PlayLayers.h"
#include "shell/services/ControlSound.h"

void ItemLaser::DeclareRefs(platform::RefList& refs) {
    refs(anim);
}

void ItemLaser::OnEnable() {
    active = false;
    // Removed before it is added, so enabling can't leave two subscriptions and run EndTurn twice
    // for one event.
    BallControll::eventEndTurn.Remove(this, &ItemLaser::EndTurn);
    BallControll::eventEndTurn.Add(this, &ItemLaser::EndTurn);
}

void ItemLaser::OnDisable() {
    BallControll::eventEndTurn.Remove(this, &ItemLaser::EndTurn);
}

void ItemLaser::OnTriggerEnter(platform::Collider& other) {
    const int layer = other.gameObject().Layer();
    if (layer == PlayLayers::kBall) {
        // Fires for every ball that passes, not only the first.
        active = true;
        if (auto* sound = ControlSound::instance.Get()) sound->PlaySoundLazer();
        if (auto* animator = anim.Get()) animator->Play("lazerCross");
        if (horizontal) LaserHorizontal();
        if (vertical) LaserVertical();
        if (cross) {
            LaserHorizontal();
            LaserVertical();
        }
    }
    // The board entry at stt is left as it is here, unlike in EndTurn, which sets its key to 0
    // before hiding the laser.
    if (layer == PlayLayers::kRemoval || layer == PlayLayers::kItemRemoval) gameObject().SetActive(false);
}

void ItemLaser::EndTurn() {
    if (!active) return;  // untouched this turn: it stays for the next
    Item::SetBoardKey(stt, 0);
    BallControll::eventEndTurn.Remove(this, &ItemLaser::EndTurn);
    gameObject().SetActive(false);
}

// The beam takes the laser's height and x = 0; the vertical one takes its x and the column's fixed
// centre height.
void ItemLaser::LaserHorizontal() {
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance())
        Item::Spawn(pools->effectLazerHorizontalPooler.Get(), {0, transform().Position().y, 0});
}

void ItemLaser::LaserVertical() {
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance())
        Item::Spawn(pools->effectLazerVerticalPooler.Get(),
                    {transform().Position().x, Item::kColumnCentreY, 0});
}
