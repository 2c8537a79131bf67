#pragma once
// A numbered square, triangle or bomb square (item codes 1 to 10). Every hit lowers its
// number (by two while the fire prop is active); at zero it breaks, fires its bomb blasts
// and scores. A blast destroys it outright. It keeps the level lists up to date at `stt`.
//
// The flag fields are fixed per template: which colour set, which flash, which bomb kind.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "playfield/BoardMeasures.h"

namespace platform {
class Collider;
class SpriteRenderer;
class TextMesh;
struct Contact;
}  // namespace platform
class ObjectPooler;

class Item : public platform::BehaviourOf<Item> {
public:
    // Column blasts and beams stand on the board's middle height and reach its full height.
    static constexpr float kColumnCentreY = BoardMeasures::kColumnCentreY;

    float time = 0;         // engine time of the last fire burst shown
    float interval = 0.5f;  // least seconds between two fire bursts
    int32_t value = 1;      // hits still needed; set by the loader
    // The eight colour images (sprite names), filled for squares by default.
    std::string blue = "square_blue";
    std::string green = "square_green";
    std::string lightYellow = "square_lightYellow";
    std::string purple = "square_purple";
    std::string red = "square_red";
    std::string yellow = "square_yellow";
    std::string orange = "square_orange";
    std::string pink = "square_pink";
    int32_t stt = 0;  // entry index in keysDim / valuesDim; set by the loader
    platform::Ref<platform::SpriteRenderer> sprite;
    platform::Ref<platform::TextMesh> text;
    bool none = true;  // coloured by its number
    bool horizontal = false;
    bool vertical = false;
    bool cross = false;
    bool square = false;
    bool effectSquare = true;
    bool effectTgtl = false;
    bool effectTgtr = false;
    bool effectTgbl = false;
    bool effectTgbr = false;
    int32_t colorValue = 0;

    // A hit that leaves the piece standing gives it a punch: its picture swells and settles
    // back over this many seconds (the picture only: the collider keeps its size).
    static constexpr float kPunchSeconds = 0.14f;
    static constexpr float kPunchSwell = 0.14f;  // at the punch's height, 1 + this times the size

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnContactBegin(const platform::Contact& contact) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void DeclareRefs(platform::RefList& refs) override;

    void TakeDamage();
    // A blast reached the piece: destroyed whatever its number, blasts chain on silently.
    void Bom();
    void SetColor();
    void ShowValue();
    // Points the eight colour fields at "<prefix>_<colour>" ("tgtl" for a top-left triangle).
    void UseSpriteSet(const std::string& prefix);

    void HorizontalBom();
    void VerticalBom();
    void SquareBom();

    // The level lists at an entry index; an index outside them reads 0 and writes nothing
    // (after one log line), so a piece placed with a bad index cannot corrupt memory.
    static int32_t BoardKey(int32_t stt);
    static void SetBoardKey(int32_t stt, int32_t key);
    static void SetBoardValue(int32_t stt, int32_t value);

    // Takes a member of the pool, puts it at the world position and switches it on.
    // Null (after one log line) when there is no pool.
    static platform::GameObject* Spawn(ObjectPooler* pool, platform::Vec3 position);

private:
    // The bomb flags' blasts, in the order horizontal, vertical, cross, square.
    void FireBlasts(bool withSound);
    void Break();
    // The break effect at the piece, in this colour.
    void Burst(platform::Color colour);
    // The colour the player sees the piece in now.
    platform::Color ShownColour() const;

    platform::Vec2 pictureSize_{BoardMeasures::kCell,
                                BoardMeasures::kCell};  // the picture's size when at rest
    float punch_ = 0;                                   // seconds of the punch left
};
