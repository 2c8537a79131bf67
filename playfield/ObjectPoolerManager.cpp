/*
 * Builds the play field's pools from one table that pairs each pooler slot with an object name and
 * a template slot. OnCreate claims the shared instance, then walks the table to create and fill a
 * pool for each empty slot; DeclareRefs walks the same table, so both cover the same slots.
 * Templates have to be in place before OnCreate, because filling a pool clones them at once.
 */
#include "playfield/ObjectPoolerManager.h"

#include <array>

#include "platform/core/CloneMap.h"
#include "platform/foundation/Log.h"

using platform::GameObject;

namespace {

using PoolerSlot = platform::Ref<ObjectPooler> ObjectPoolerManager::*;
using TemplateSlot = platform::Ref<GameObject> ObjectPoolerManager::*;

// Pointers to members let the table name slots without having a manager; `this->*row.pooler` then
// picks the slot on the current one. A new pool needs its two fields, a row and a larger array
// count. A count above the number of rows would leave null member pointers for the loops below to
// dereference.
struct PoolRow {
    PoolerSlot pooler;
    const char* objectName;
    TemplateSlot prefab;
};

// The pools in the order they are built; the object names are the pools' own names.
const std::array<PoolRow, 28> kPools{{
    {&ObjectPoolerManager::effectTouchTgtrPooler, "effectTouchTgtrPooler",
     &ObjectPoolerManager::effectTouchTgtrPrefab},
    {&ObjectPoolerManager::effectTouchTgtlPlooer, "effectTouchTgtlPlooer",
     &ObjectPoolerManager::effectTouchTgtlPrefab},
    {&ObjectPoolerManager::effectTouchTgbrPooler, "effectTouchTgbtPooler",
     &ObjectPoolerManager::effectTouchTgbtPrefab},
    {&ObjectPoolerManager::effectTouchTgblPlooer, "effectTouchTgblPlooer",
     &ObjectPoolerManager::effectTouchTgblPrefab},
    {&ObjectPoolerManager::effectTouchSquarePooler, "effectTouchSquarePooler",
     &ObjectPoolerManager::effectTouchSquarePrefab},
    {&ObjectPoolerManager::effectPlusBallPooler, "effectPlusBallPooler",
     &ObjectPoolerManager::effectPlusBallPrefab},
    {&ObjectPoolerManager::brokenPooler, "brokenPooler", &ObjectPoolerManager::brokenPrefab},
    {&ObjectPoolerManager::effectLazerVerticalPooler, "effectLazerVerticalPooler",
     &ObjectPoolerManager::effectLazerVerticalPrefab},
    {&ObjectPoolerManager::effectLazerHorizontalPooler, "effectLazerHorizontalPooler",
     &ObjectPoolerManager::effectLazerHorizontalPrefab},
    {&ObjectPoolerManager::effectBoomSquarePooler, "effectBoomSquarePooler",
     &ObjectPoolerManager::effectBoomSquarePrefab},
    {&ObjectPoolerManager::effectBoomVerticalPooler, "effectBoomVerticalPooler",
     &ObjectPoolerManager::effectBoomVerticalPrefab},
    {&ObjectPoolerManager::effectBoomHorizontalPooler, "effectBoomHorizontalPooler",
     &ObjectPoolerManager::effectBoomHorizontalPrefab},
    {&ObjectPoolerManager::xoayPooler, "xoayPooler", &ObjectPoolerManager::xoayPrefab},
    {&ObjectPoolerManager::plusBallPooler, "plusBallPooler", &ObjectPoolerManager::plusBallPrefab},
    {&ObjectPoolerManager::laserCrossPooler, "laserCrossPooler", &ObjectPoolerManager::laserCrossPrefab},
    {&ObjectPoolerManager::laserVerticalPooler, "laserVerticalPooler",
     &ObjectPoolerManager::laserVerticalPrefab},
    {&ObjectPoolerManager::laserHorizontalPooler, "laserHorizontalPooler",
     &ObjectPoolerManager::laserHorizontalPrefab},
    {&ObjectPoolerManager::squarePooler, "squarePooler", &ObjectPoolerManager::squarePrefab},
    {&ObjectPoolerManager::ballPooler, "ballPooler", &ObjectPoolerManager::ballPrefab},
    {&ObjectPoolerManager::triangleBottomLeftPooler, "triangleBottomLeftPooler",
     &ObjectPoolerManager::triangleBottomLeftPrefab},
    {&ObjectPoolerManager::triagleBottomRightPooler, "triagleBottomRightPooler",
     &ObjectPoolerManager::triagleBottomRightPrefab},
    {&ObjectPoolerManager::triagleTopLeftPooler, "triagleTopLeftPooler",
     &ObjectPoolerManager::triagleTopLeftPrefab},
    {&ObjectPoolerManager::triagleTopRightPooler, "triagleTopRightPooler",
     &ObjectPoolerManager::triagleTopRightPrefab},
    {&ObjectPoolerManager::squareHorizontalBomPooler, "squareHorizontalBomPooler",
     &ObjectPoolerManager::squareHorizontalBomPrefab},
    {&ObjectPoolerManager::squareVerticalBomPooler, "squareVerticalBomPooler",
     &ObjectPoolerManager::squareVerticalBomPrefab},
    {&ObjectPoolerManager::squareCrossBomPooler, "squareCrossBomPooler",
     &ObjectPoolerManager::squareCrossBomPrefab},
    {&ObjectPoolerManager::squareSquareBomPooler, "squareSquareBomPooler",
     &ObjectPoolerManager::squareSquareBomPrefab},
    {&ObjectPoolerManager::redpacketPooler, "redpacketPooler", &ObjectPoolerManager::redpacketPrefab},
}};

}  // namespace

ObjectPoolerManager* ObjectPoolerManager::Instance() {
    return instance_.Get();
}

void ObjectPoolerManager::OnCreate() {
    // A duplicate returns before it builds any pools, so the existing pools and the members in
    // play are left alone.
    if (instance_ && instance_.Get() != this) {
        // Off at once, so that nobody finds this second "ObjectPooling" by name before
        // it is gone at the end of the frame.
        gameObject().SetActive(false);
        GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // A holder with a parent is only reported: its pools are still built below and last as long as
    // the holder's scene.
    if (gameObject().Parent())
        platform::Log::Error(
            "ObjectPoolerManager: the pool holder is not a root; it will not outlive its scene");
    else
        GameObject::DontDestroyOnLoad(&gameObject());
    for (const PoolRow& row : kPools) {
        platform::Ref<ObjectPooler>& slot = this->*row.pooler;
        // A slot filled beforehand keeps its pooler as it is; its template is not applied and its
        // members are not rebuilt.
        if (slot) continue;
        GameObject* object = GameObject::Create(row.objectName, &gameObject());
        auto* pooler = object->AddComponent<ObjectPooler>();
        // Has to be set before Initialize, which would otherwise fill the pool with blank objects.
        pooler->PooledObject = (this->*row.prefab).Get();
        slot = pooler;
        // Makes PoolLength members, 10 here, so filling all 28 slots creates 280 objects up front.
        // A pool that runs out later grows by one member at a time.
        pooler->Initialize();
    }
}

void ObjectPoolerManager::OnDestroy() {
    // A duplicate being destroyed is not the instance, so it must not clear the reference to the
    // manager in use.
    if (instance_.Get() == this) instance_ = nullptr;
}

void ObjectPoolerManager::DeclareRefs(platform::RefList& refs) {
    for (const PoolRow& row : kPools) {
        refs(this->*row.pooler);
        refs(this->*row.prefab);
    }
}

void ObjectPoolerManager::OffAllObject() {
    // Visits only the holder's direct children, which is where OnCreate puts the pools; a pooler
    // assigned beforehand on an object elsewhere is not reached.
    for (const auto& child : gameObject().Children())
        if (auto* pooler = child->GetComponent<ObjectPooler>()) pooler->DisableAllObject();
}
