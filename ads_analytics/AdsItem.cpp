/*
 * Ends the loading state of one promoted app and turns a tap on its picture into opening its store
 * page. Code elsewhere sets isLoaded; the next OnUpdate then hides the mark and sets isdone, so
 * later frames return at once.
 */
#include "ads_analytics/AdsItem.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Url.h"

void AdsItem::OnUpdate() {
    if (!isLoaded || isdone) return;
    if (platform::GameObject* loading = Loading.Get()) loading->SetActive(false);
    isdone = true;
}

void AdsItem::OnPointerClick(const platform::PointerEventData& e) {
    platform::UiImage* image = AppImage.Get();
    if (!image) return;
    // The pressed object may be a child of the image, so the walk goes up through the parents
    // until it meets the image or runs out.
    for (const platform::GameObject* hit = e.pressed; hit; hit = hit->Parent()) {
        if (hit == &image->gameObject()) {
            OnAppImageClick();
            return;
        }
    }
}

void AdsItem::OnAppImageClick() {
    // Url::Open refuses (and logs) anything that is not a plain web address.
    if (!AppStoreUrl.empty()) platform::Url::Open(AppStoreUrl);
}

void AdsItem::DeclareRefs(platform::RefList& refs) {
    refs(Loading);
    refs(download);
    refs(AppImage);
    refs(AppTitle);
    refs(AppDescription);
}
