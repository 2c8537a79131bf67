/*
 * Turns ball contacts, beams and blasts into damage on one board piece and takes the piece off
 * when it is used up. Contacts and beams go through TakeDamage, which lowers the number, writes it
 * to the board lists and then either redraws the piece or breaks it; blasts go through Bom, which
 * skips the number. Both ways fire the piece's own bomb effects, clear its key and end in Break
 * for the score, the burst and the switch-off. The number is held twice, in value and in valuesDim
 * at stt, so a change to one must be carried to the other.
 */
#include "playfield/Item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "playfield/BreakBurst.h"
#include "playfield/GameControll.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PieceCodes.h"
#include "playfield/PlayColours.h"
#include "playfield/PlayLayers.h"
#include "shell/services/ControlSound.h"
#include "shell/services/PlayerData.h"

using platform::Vec3;

namespace {

bool FireActive() {
    return Singleton<PlayerData>::Instance().mFireBallCount() > 0;
}

ObjectPoolerManager* Pools() {
    return ObjectPoolerManager::Instance();
}

bool InLists(int32_t stt, const std::vector<int32_t>& list) {
    if (stt >= 0 && static_cast<size_t>(stt) < list.size()) return true;
    platform::Log::Error("Item: board entry " + std::to_string(stt) + " is outside the level lists");
    return false;
}

}  // namespace

platform::GameObject* Item::Spawn(ObjectPooler* pool, Vec3 position) {
    if (!pool) {
        platform::Log::Error("Item: no pool to take an effect from");
        return nullptr;
    }
    platform::GameObject* member = pool->GetPooledObject();
    if (!member) return nullptr;
    // Placed before it is switched on, so whatever runs on enabling sees the new position and not
    // the one from the member's last use.
    member->transform().SetPosition(position);
    member->SetActive(true);
    return member;
}

int32_t Item::BoardKey(int32_t stt) {
    return InLists(stt, GameControll::keysDim) ? GameControll::keysDim[static_cast<size_t>(stt)] : 0;
}

void Item::SetBoardKey(int32_t stt, int32_t key) {
    if (InLists(stt, GameControll::keysDim)) GameControll::keysDim[static_cast<size_t>(stt)] = key;
}

void Item::SetBoardValue(int32_t stt, int32_t value) {
    if (InLists(stt, GameControll::valuesDim)) GameControll::valuesDim[static_cast<size_t>(stt)] = value;
}

void Item::DeclareRefs(platform::RefList& refs) {
    refs(sprite);
    refs(text);
}

void Item::UseSpriteSet(const std::string& prefix) {
    blue = prefix + "_blue";
    green = prefix + "_green";
    lightYellow = prefix + "_lightYellow";
    purple = prefix + "_purple";
    red = prefix + "_red";
    yellow = prefix + "_yellow";
    orange = prefix + "_orange";
    pink = prefix + "_pink";
}

void Item::OnCreate() {
    // The size set on the renderer becomes the rest size that every punch is scaled from. Without
    // a renderer the one-cell default stays.
    if (auto* renderer = sprite.Get()) pictureSize_ = renderer->size;
}

void Item::OnEnable() {
    punch_ = 0;
    // A piece hidden in mid-punch stops updating with its picture still swollen, so the rest size
    // is put back here.
    if (auto* renderer = sprite.Get()) renderer->size = pictureSize_;
    // Colour and text come from value as it stands now. A value set after the piece is switched on
    // needs SetColor and ShowValue called again to be seen.
    if (none) SetColor();
    ShowValue();
}

void Item::OnUpdate() {
    if (punch_ <= 0) return;
    // Held at zero so that the last step lands on k = 1, where the sine is back to nothing and the
    // picture returns to its rest size however long the frame was.
    punch_ = std::max(0.0f, punch_ - platform::Time::deltaTime);
    // Up and back on half a sine: quick to swell, quick to settle.
    const float k = 1 - punch_ / kPunchSeconds;
    // With the full 0.14 s left k is 0 and the size is unchanged; with 0.07 s left k is 0.5, the
    // sine is 1 and the picture stands at 1.14 times its size.
    const float swell = 1 + kPunchSwell * std::sin(platform::kPi * k);
    if (auto* renderer = sprite.Get()) renderer->size = pictureSize_ * swell;
}

// Follows colorValue, not value, so it gives the colour last chosen even after value has dropped.
// An index outside the table gives white.
platform::Color Item::ShownColour() const {
    if (colorValue >= 0 && colorValue < static_cast<int32_t>(PlayColours::kPieces.size()))
        return PlayColours::kPieces[static_cast<size_t>(colorValue)].fill;
    return PlayColours::kWhite;
}

void Item::Burst(platform::Color colour) {
    ObjectPoolerManager* pools = Pools();
    if (!pools) return;
    if (platform::GameObject* effect = Spawn(pools->brokenPooler.Get(), transform().Position()))
        if (auto* burst = effect->GetComponent<BreakBurst>()) burst->Tint(colour);
}

void Item::SetColor() {
    // The colours repeat every eight: 17 leaves 1 and shows blue, 16 leaves 0 and shows red.
    colorValue = value % 8;  // the sign of value, so a negative number keeps its sprite
    const std::string* chosen = nullptr;
    switch (colorValue) {
        case 0:
            chosen = &red;
            break;
        case 1:
            chosen = &blue;
            break;
        case 2:
            chosen = &green;
            break;
        case 3:
            chosen = &purple;
            break;
        case 4:
            chosen = &orange;
            break;
        case 5:
            chosen = &pink;
            break;
        case 6:
            chosen = &lightYellow;
            break;
        case 7:
            chosen = &yellow;
            break;
        default:
            return;
    }
    if (auto* renderer = sprite.Get()) renderer->sprite = *chosen;
    // The number in the colour that reads on this fill.
    if (auto* label = text.Get()) label->color = PlayColours::kPieces[static_cast<size_t>(colorValue)].digit;
}

void Item::ShowValue() {
    if (auto* label = text.Get()) label->text = std::to_string(value);
}

void Item::OnContactBegin(const platform::Contact&) {
    // Pieces stand still, so whatever collides with one is a ball.
    if (GameControll* controller = GameControll::instane.Get())
        controller->BallCollision(transform().Position());
    TakeDamage();
}

void Item::OnTriggerEnter(platform::Collider& other) {
    switch (other.gameObject().Layer()) {
        case PlayLayers::kBlast:
            Bom();
            break;
        // Gone without score: the board lists still hold the piece.
        case PlayLayers::kRemoval:
            gameObject().SetActive(false);
            break;
        case PlayLayers::kBeam:
            TakeDamage();
            break;
        default:
            break;
    }
}

void Item::TakeDamage() {
    // Asked once per hit, so the damage, the burst and the sound of the same hit agree.
    const bool fire = FireActive();
    // Can pass zero: a piece at 1 hit with fire goes to -1, and that is what the value list
    // receives. The test for a standing piece is therefore value > 0 and not a comparison with
    // zero.
    value -= fire ? 2 : 1;

    const Vec3 at = transform().Position();
    ObjectPoolerManager* pools = Pools();
    if (pools) {
        if (effectSquare) Spawn(pools->effectTouchSquarePooler.Get(), at);
        if (effectTgbl) Spawn(pools->effectTouchTgblPlooer.Get(), at);
        if (effectTgbr) Spawn(pools->effectTouchTgbrPooler.Get(), at);
        if (effectTgtl) Spawn(pools->effectTouchTgtlPlooer.Get(), at);
        if (effectTgtr) Spawn(pools->effectTouchTgtrPooler.Get(), at);
    }
    // Limits the fire bursts, not the damage. With an interval of 0.5, after a burst at 10.0 s a
    // hit at 10.3 s shows none and one at 10.5 s shows the next.
    if (fire && platform::Time::time - time >= interval) {
        time = static_cast<float>(platform::Time::time);
        Burst(PlayColours::kFire);
    }
    // A doubled square becomes a plain one at its first hit; its number was doubled when
    // the level was loaded.
    if (BoardKey(stt) == PieceCode::DoubledSquare) SetBoardKey(stt, PieceCode::Square);
    SetBoardValue(stt, value);
    // The touch sound; a fire ball's hit has its own.
    if (auto* sound = ControlSound::instance.Get())
        fire ? sound->PlaySoundTouchFire() : sound->PlaySoundTouchItem();

    if (value > 0) {
        if (none) SetColor();
        ShowValue();
        // Set afresh by each hit, so a hit during a punch starts the swell over instead of adding
        // to it.
        punch_ = kPunchSeconds;
        return;
    }
    SetBoardKey(stt, 0);
    FireBlasts(true);
    Break();
    if (auto* sound = ControlSound::instance.Get()) sound->PlayBallBroken();
}

void Item::Bom() {
    // The number does not matter; a bomb square reached by a blast sets off its own.
    FireBlasts(false);
    // Just the key is cleared; the value list keeps the number the piece had. An entry counts as
    // gone by its key being 0, as after TakeDamage.
    SetBoardKey(stt, 0);
    Break();
}

void Item::FireBlasts(bool withSound) {
    // A null sound stands both for a silent blast and for a missing sound service, so the tests
    // below cover the two cases. The flags are checked independently, and a piece with several set
    // fires them all.
    ControlSound* sound = withSound ? ControlSound::instance.Get() : nullptr;
    // A cross fires two blasts on one bomb sound.
    if (horizontal) {
        if (sound) sound->PlaySoundBomb();
        HorizontalBom();
    }
    if (vertical) {
        if (sound) sound->PlaySoundBomb();
        VerticalBom();
    }
    if (cross) {
        if (sound) sound->PlaySoundBomb();
        HorizontalBom();
        VerticalBom();
    }
    if (square) {
        if (sound) sound->PlaySoundBomb();
        SquareBom();
    }
}

void Item::Break() {
    // CalculateScore adds baseScore and then raises it by 10, so breaks in a row are worth more
    // and more: starting from 10, three of them bring 10, 20 and 30.
    if (GameControll* controller = GameControll::instane.Get()) controller->CalculateScore();
    // TakeDamage recolours just the pieces left standing, so colorValue still belongs to the
    // number shown before the last hit. A piece broken from 1 bursts in blue, as the player saw
    // it.
    Burst(ShownColour());
    gameObject().SetActive(false);
}

// Keeps the piece's height but sits at x = 0, so the effect lines up with the row and not with the
// piece's column.
void Item::HorizontalBom() {
    if (ObjectPoolerManager* pools = Pools())
        Spawn(pools->effectBoomHorizontalPooler.Get(), Vec3(0, transform().Position().y, 0));
}

void Item::VerticalBom() {
    if (ObjectPoolerManager* pools = Pools())
        Spawn(pools->effectBoomVerticalPooler.Get(), Vec3(transform().Position().x, kColumnCentreY, 0));
}

void Item::SquareBom() {
    if (ObjectPoolerManager* pools = Pools())
        Spawn(pools->effectBoomSquarePooler.Get(), transform().Position());
}
