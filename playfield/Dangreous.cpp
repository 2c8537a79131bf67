/*
 * Turns each accepted trigger entry into a visible warning and a sound; nothing here reacts to an
 * object leaving, so the warning stays on.
 */
#include "playfield/Dangreous.h"

#include "platform/physics/Collider.h"
#include "playfield/PlayLayers.h"
#include "shell/services/ControlSound.h"

void Dangreous::DeclareRefs(platform::RefList& refs) {
    refs(showAnim);
}

void Dangreous::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().Layer() == PlayLayers::kItemRemoval) return;
    if (auto* warning = showAnim.Get()) warning->SetActive(true);
    if (auto* sound = ControlSound::instance.Get()) sound->PlaySoundWarning();
}
