#pragma once
// One promoted app in the cross-promotion view. A tap on its image opens its store page.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/PointerHandlers.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

class AdsItem : public platform::BehaviourOf<AdsItem>, public platform::PointerClickHandler {
public:
    platform::Ref<platform::GameObject> Loading;  // hidden once the item has loaded
    platform::Ref<platform::UiImage> download;
    platform::Ref<platform::UiImage> AppImage;
    std::string AppStoreUrl;
    platform::Ref<platform::Text> AppTitle;
    platform::Ref<platform::Text> AppDescription;
    int imageindex = 0;
    bool isLoaded = false;
    bool isdone = false;

    // The first frame that sees isLoaded hides the loading mark, once.
    void OnUpdate() override;
    // Only taps on AppImage (or inside it) open the store page.
    void OnPointerClick(const platform::PointerEventData& e) override;
    // Opens AppStoreUrl in the system browser; nothing when it is empty.
    void OnAppImageClick();

    void DeclareRefs(platform::RefList& refs) override;
};
