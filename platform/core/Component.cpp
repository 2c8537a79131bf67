/*
 * Records a component's enabled flag and passes a real change to the owner, if there is one, to
 * apply.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->ApplyComponentState(*this);
}

bool Component::IsActiveAndEnabled() const {
    return inWorld_;
}

}  // namespace platform
