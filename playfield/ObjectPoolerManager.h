#pragma once
// The 28 named pools of the play field, built once when the manager is created and kept
// for the whole run. Its object is the pool holder, the root "ObjectPooling": every pooled
// object hangs below it, so moving the holder moves the whole board.
//
// The scene builder fills the template slots (`...Prefab`, inactive objects) before the
// manager is created; the pooler slots are filled by the manager. A second manager (the
// play scene built again) switches its own object off and destroys it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "playfield/ObjectPooler.h"

class ObjectPoolerManager : public platform::BehaviourOf<ObjectPoolerManager> {
public:
    // The one manager of the run; empty before it is made (and once its object is gone).
    static ObjectPoolerManager* Instance();

    platform::Ref<ObjectPooler> effectTouchTgtrPooler;
    platform::Ref<ObjectPooler> effectTouchTgtlPlooer;
    platform::Ref<ObjectPooler> effectTouchTgbrPooler;
    platform::Ref<ObjectPooler> effectTouchTgblPlooer;
    platform::Ref<ObjectPooler> effectTouchSquarePooler;
    platform::Ref<ObjectPooler> effectPlusBallPooler;
    platform::Ref<ObjectPooler> brokenPooler;
    platform::Ref<ObjectPooler> effectLazerVerticalPooler;
    platform::Ref<ObjectPooler> effectLazerHorizontalPooler;
    platform::Ref<ObjectPooler> effectBoomSquarePooler;
    platform::Ref<ObjectPooler> effectBoomVerticalPooler;
    platform::Ref<ObjectPooler> effectBoomHorizontalPooler;
    platform::Ref<ObjectPooler> xoayPooler;
    platform::Ref<ObjectPooler> plusBallPooler;
    platform::Ref<ObjectPooler> laserCrossPooler;
    platform::Ref<ObjectPooler> laserVerticalPooler;
    platform::Ref<ObjectPooler> laserHorizontalPooler;
    platform::Ref<ObjectPooler> squarePooler;
    platform::Ref<ObjectPooler> ballPooler;
    platform::Ref<ObjectPooler> triangleBottomLeftPooler;
    platform::Ref<ObjectPooler> triagleBottomRightPooler;
    platform::Ref<ObjectPooler> triagleTopLeftPooler;
    platform::Ref<ObjectPooler> triagleTopRightPooler;
    platform::Ref<ObjectPooler> squareHorizontalBomPooler;
    platform::Ref<ObjectPooler> squareVerticalBomPooler;
    platform::Ref<ObjectPooler> squareCrossBomPooler;
    platform::Ref<ObjectPooler> squareSquareBomPooler;
    platform::Ref<ObjectPooler> redpacketPooler;

    platform::Ref<platform::GameObject> effectTouchTgtrPrefab;
    platform::Ref<platform::GameObject> effectTouchTgtlPrefab;
    platform::Ref<platform::GameObject> effectTouchTgbtPrefab;
    platform::Ref<platform::GameObject> effectTouchTgblPrefab;
    platform::Ref<platform::GameObject> effectTouchSquarePrefab;
    platform::Ref<platform::GameObject> effectPlusBallPrefab;
    platform::Ref<platform::GameObject> brokenPrefab;
    platform::Ref<platform::GameObject> effectLazerVerticalPrefab;
    platform::Ref<platform::GameObject> effectLazerHorizontalPrefab;
    platform::Ref<platform::GameObject> effectBoomSquarePrefab;
    platform::Ref<platform::GameObject> effectBoomVerticalPrefab;
    platform::Ref<platform::GameObject> effectBoomHorizontalPrefab;
    platform::Ref<platform::GameObject> xoayPrefab;
    platform::Ref<platform::GameObject> plusBallPrefab;
    platform::Ref<platform::GameObject> laserCrossPrefab;
    platform::Ref<platform::GameObject> laserVerticalPrefab;
    platform::Ref<platform::GameObject> laserHorizontalPrefab;
    platform::Ref<platform::GameObject> squarePrefab;
    platform::Ref<platform::GameObject> ballPrefab;
    platform::Ref<platform::GameObject> triangleBottomLeftPrefab;
    platform::Ref<platform::GameObject> triagleBottomRightPrefab;
    platform::Ref<platform::GameObject> triagleTopLeftPrefab;
    platform::Ref<platform::GameObject> triagleTopRightPrefab;
    platform::Ref<platform::GameObject> squareHorizontalBomPrefab;
    platform::Ref<platform::GameObject> squareVerticalBomPrefab;
    platform::Ref<platform::GameObject> squareCrossBomPrefab;
    platform::Ref<platform::GameObject> squareSquareBomPrefab;
    platform::Ref<platform::GameObject> redpacketPrefab;

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

    // Returns every board object and effect to its pool.
    void OffAllObject();

private:
    inline static platform::Ref<ObjectPoolerManager> instance_;
    inline static const platform::GlobalReset instanceReset_{"ObjectPoolerManager::instance_",
                                                             [] { instance_ = nullptr; }};
};
