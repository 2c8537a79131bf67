/*
 * Credits one extra ball when a ball first enters the item's trigger, sets its board key to 0, and
 * switches the object off after starting the effect and sound where their owners exist. OnEnable
 * clears `active`, so the same object can be collected again the next time it is switched on.
 */
#include "playfield/ItemPlusBall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/BallControll.h"
#include "playfield/GameControll.h"
#include "playfield/Item.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PlayLayers.h"
#include "shell/services/ControlSound.h"

void ItemPlusBall::DeclareRefs(platform::RefList& refs) {
    refs(rgb);
}

void ItemPlusBall::OnEnable() {
    active = false;
}

void ItemPlusBall::OnTriggerEnter(platform::Collider& other) {
    const int layer = other.gameObject().Layer();
    // `active` makes two balls arriving in the same step count once.
    if (!active && layer == PlayLayers::kBall) {
        Item::SetBoardKey(stt, 0);
        ++GameControll::totalBall;
        ++BallControll::ballEndShow;
        if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance())
            Item::Spawn(pools->effectPlusBallPooler.Get(), transform().Position());
        active = true;
        if (auto* sound = ControlSound::instance.Get()) sound->PlaySoundPlusBall();
        gameObject().SetActive(false);
    }
    // These layers take the item off the board without crediting a ball.
    if (layer == PlayLayers::kRemoval || layer == PlayLayers::kItemRemoval) gameObject().SetActive(false);
}
