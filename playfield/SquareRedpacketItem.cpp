/*
 * Counts down the hits on a box square and decides how it leaves the board. Solid contacts and
 * beam triggers both run TakeDamage, which mirrors the new value to the board and, at zero, clears
 * the key, hides the object and asks GameControll for the box screen. A blast goes through Bom
 * instead, whatever the count.
 */
#include "playfield/SquareRedpacketItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "playfield/GameControll.h"
#include "playfield/Item.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PlayLayers.h"
#include "shell/services/ControlSound.h"
#include "shell/services/PlayerData.h"

void SquareRedpacketItem::DeclareRefs(platform::RefList& refs) {
    refs(text);
}

void SquareRedpacketItem::OnEnable() {
    // A value set while the object is active shows only after ShowValue or the next hit.
    ShowValue();
}

void SquareRedpacketItem::ShowValue() {
    if (auto* label = text.Get()) label->text = std::to_string(value);
}

void SquareRedpacketItem::OnContactBegin(const platform::Contact&) {
    TakeDamage();
}

void SquareRedpacketItem::OnTriggerEnter(platform::Collider& other) {
    switch (other.gameObject().Layer()) {
        case PlayLayers::kBlast:
            Bom();
            break;
        case PlayLayers::kRemoval:
            gameObject().SetActive(false);
            break;  // the entry stays
        case PlayLayers::kBeam:
            TakeDamage();
            break;
        default:
            break;
    }
}

void SquareRedpacketItem::TakeDamage() {
    value -= 1;  // always one: the fire prop does not reach the box
    const platform::Vec3 at = transform().Position();
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (pools) Item::Spawn(pools->effectTouchSquarePooler.Get(), at);
    // Throttles the effect, not the damage: with interval 0.5 and the last one at 10.0, a hit at
    // 10.3 shows none, one at 10.5 does.
    if (Singleton<PlayerData>::Instance().mFireBallCount() > 0 && platform::Time::time - time >= interval) {
        time = static_cast<float>(platform::Time::time);
        if (pools) Item::Spawn(pools->brokenPooler.Get(), at);
    }
    Item::SetBoardValue(stt, value);
    if (auto* sound = ControlSound::instance.Get()) sound->PlaySoundTouchItem();
    if (value <= 0) {
        Item::SetBoardKey(stt, 0);
        if (pools) Item::Spawn(pools->brokenPooler.Get(), at);
        gameObject().SetActive(false);
        if (GameControll* controller = GameControll::instane.Get()) controller->OpenRedpacketBoxUI();
    }
    ShowValue();
}

// Leaves value and the board's value as they were; only the key is cleared.
void SquareRedpacketItem::Bom() {
    Item::SetBoardKey(stt, 0);
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance())
        Item::Spawn(pools->brokenPooler.Get(), transform().Position());
    gameObject().SetActive(false);
}
