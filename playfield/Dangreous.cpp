/*
 * Switches on the warning object and its sound when a collider enters, and through Remap lets a
 * cloned zone drive its own copy.
 */
#include "playfield/Dangreous.h"

#include "platform/physics/Collider.h"
#include "playfield/PlayLayers.h"
#include "shell/ControlSound.h"

void Dangreous::Remap(const platform::CloneMap& map) {
    showAnim.Remap(map);
}

void Dangreous::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().Layer() == PlayLayers::kItemRemoval) return;
    if (auto* warning = showAnim.Get()) warning->SetActive(true);
    if (auto* sound = ControlSound::instance.Get()) sound->PlaySoundWarning();
}
