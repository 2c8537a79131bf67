/*
 * Turns a layer name into a number and writes it, with the order, to a renderer once, at creation.
 * Later changes to the fields do not reach the renderer by themselves.
 */
#include "shell/SortLayer.h"

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"

int SortLayer::LayerOf(std::string_view name) {
    // The position in this list is the layer number, so "Effect" is 2; reordering the names
    // changes what is drawn in front.
    static constexpr std::string_view kLayers[] = {"Default", "Board", "Effect", "Front"};
    for (int i = 0; i < static_cast<int>(std::size(kLayers)); ++i)
        if (kLayers[i] == name) return i;
    return -1;
}

void SortLayer::OnCreate() {
    if (!rendererSort) rendererSort = gameObject().GetComponent<platform::Visual>();
    platform::Visual* renderer = rendererSort.Get();
    if (!renderer) {
        platform::Log::Error("SortLayer: no renderer on " + gameObject().Name());
        return;
    }
    int layer = LayerOf(nameSortLayer);
    if (layer < 0) {
        platform::Log::Error("SortLayer: no sorting layer named \"" + nameSortLayer + "\" (on " +
                             gameObject().Name() + "); Default is used");
        layer = 0;
    }
    renderer->sortingLayer = layer;
    renderer->sortingOrder = orderInLayer;
}
