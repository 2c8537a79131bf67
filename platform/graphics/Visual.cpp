/*
 * Keeps the one list of visuals in the world, which the entering and leaving hooks fill and empty.
 * Each visual remembers its index there, so leaving costs the same however long the list is.
 */
#include "platform/graphics/Visual.h"

namespace platform {
namespace {

std::vector<Visual*>& VisibleList() {
    static std::vector<Visual*> list;
    return list;
}
uint64_t gNextSequence = 1;
uint64_t gVisibleVersion = 1;

}  // namespace

const std::vector<Visual*>& Visual::Visible() {
    return VisibleList();
}

uint64_t Visual::VisibleVersion() {
    return gVisibleVersion;
}

void Visual::OnEnterWorld() {
    auto& list = VisibleList();
    if (registration_.index >= 0) return;
    // The first time only: an object switched off and on keeps its place among equals.
    if (registration_.sequence == 0) registration_.sequence = gNextSequence++;
    registration_.index = static_cast<int>(list.size());
    list.push_back(this);
    ++gVisibleVersion;
}

void Visual::OnLeaveWorld() {
    auto& list = VisibleList();
    if (registration_.index < 0) return;
    Visual* last = list.back();
    list[registration_.index] = last;
    // When this visual is itself the last, this line writes its own index, so the reset to -1 must
    // come after it.
    last->registration_.index = registration_.index;
    list.pop_back();
    registration_.index = -1;
    ++gVisibleVersion;
}

}  // namespace platform
