#pragma once
// Puts a world renderer on a named sorting layer and order when it is created: the one
// set in rendererSort, or else the one on its own object. The game's layer names, back
// to front: "Default", "Board", "Effect", "Front"; an unknown name is logged and taken
// as "Default".
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/graphics/Visual.h"

class SortLayer : public platform::BehaviourOf<SortLayer> {
public:
    std::string nameSortLayer = "Default";
    int orderInLayer = 0;
    platform::Ref<platform::Visual> rendererSort;

    void OnCreate() override;
    void DeclareRefs(platform::RefList& refs) override { refs(rendererSort); }

    // The layer number of a name; -1 for a name the game does not have.
    static int LayerOf(std::string_view name);
};
