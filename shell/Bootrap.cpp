/*
 * Brings up the services that last the whole run, then loads the play scene. The object outlives
 * that load, and from then on its update steps the scheduler and its quit hook saves the
 * preferences.
 */
#include "shell/Bootrap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/interop/Analytics.h"
#include "platform/prefs/PreferencesStore.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/HintUI.h"
#include "shell/Loading.h"
#include "shell/services/PlayerData.h"
#include "ui/Scheduler.h"
#include "ui/UIManager.h"

void Bootrap::OnCreate() {
    platform::GameObject::DontDestroyOnLoad(&gameObject());
}

void Bootrap::OnStart() {
    platform::Time::targetFrameRate = kTargetFrameRate;
    platform::interop::GetAnalytics().Initialize();
    // The bridge and the panel manager are found, or made under this object (active by now).
    if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance()) bridge->Initialize();
    PlayerData::Instance().Initialize();
    if (UIManager* panels = UIManager::Instance()) {
        panels->Open(HintUI::NAME);
        panels->Open("RedpacketMainUI");
    }
    // Started last, so the services are initialised and both panels asked for before the load
    // begins.
    StartRoutine(Loading::LoadSceneAsync(kPlayScene));
}

void Bootrap::OnUpdate() {
    Scheduler::Instance().Update();
    // Saved at the key press too, so preferences changed so far do not depend on the quit hook
    // being reached.
    if (platform::Input().backPressed) platform::Prefs().Save();
}

void Bootrap::OnApplicationQuit() {
    platform::Prefs().Save();
}
