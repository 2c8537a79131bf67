#pragma once
// The one reward dialog. A caller asks the service for an offer and hands it here with
// OpenRedpacketADUI, optionally with a callback for payment and one for cancelling. The
// dialog shows the amount and the claim buttons the offer's type allows; a claim asks the
// service to pay, with or without a video, and the dialog stays open, buttons live, until
// the service confirms payment of this very offer (or the player closes it). A refused
// claim comes back as the service's hint; the dialog stays as it is.
//
// The offer and callbacks are kept statically, so an offer can be handed over before the
// panel has ever been built or opened.
//
// Once the player has claimed the offer shown, that claim waits for its payment: an offer
// handed over meanwhile (the end of a turn, the level end) is held and shown once the
// dialog has closed, instead of taking the claimed offer's place. And a claim keeps its
// got-callback until its payment comes, whatever the dialog shows by then, so the widget
// that asked (a box's packet, a bubble, the air-drop) always hears that it was paid.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "reward/bridge/RedPacketReward.h"
#include "ui/UIBase.h"

class RedpacketADUI : public UIBaseOf<RedpacketADUI> {
public:
    static constexpr const char* NAME = "RedpacketADUI";

    using GotCallback = std::function<void(const std::string& configId)>;
    using CancelCallback = std::function<void()>;

    // The only way to show an offer. No offer (the service had none): nothing happens.
    static void OpenRedpacketADUI(const std::optional<RedPacketReward>& rewardData,
                                  GotCallback onRedPacketGot = nullptr,
                                  CancelCallback onUserCancel = nullptr);
    // Back to no offer and no callbacks (scene starts and tests).
    static void ResetStatics();
    // Offers waiting for the dialog, in the order they came.
    static size_t HeldOffers() { return _held.size(); }
    // The offer shown has been claimed and its payment has not come yet.
    static bool ClaimWaiting() { return _claimedShown; }

    void Init() override;
    void Open() override;
    void Close() override;
    void DeclareRefs(platform::RefList& refs) override;

    // The service confirmed a payment (the receiver's OnRedPacketGot).
    void OnRedPacketGot(const std::string& configid);
    // The service's hint. One saying that the claimed offer can never be paid (it expired,
    // or it was paid already) ends that offer: the dialog closes and OnOfferGone tells the
    // widget that holds it.
    void OnToast(const std::string& msg);

    // An offer the service will never pay; carries its configId.
    inline static platform::Event<const std::string&> OnOfferGone;

    // The buttons' actions: close without claiming; claim with a video (both video
    // buttons); claim without one (both plain buttons).
    void OnCloseClick();
    void OnVideoGet();
    void OnNormalGet();

    static RedPacketReward _redPacketReward;
    static CancelCallback _onUserCancel;
    static GotCallback _onRedPacketGot;

private:
    struct HeldOffer {
        RedPacketReward offer;
        GotCallback onGot;
        CancelCallback onCancel;
    };
    void Claim(bool withVideo);
    // Shows the first held offer, if any, once the dialog is closed.
    static void OpenNextHeld();

    static bool _claimedShown;
    // The got-callbacks of claims made, by offer id, until their payment comes.
    static std::map<std::string, GotCallback> _claims;
    static std::deque<HeldOffer> _held;

public:
    // Set by the scene builder.
    platform::Ref<platform::Text> Txt_Num;
    platform::Ref<platform::Text> Txt_Multi;
    platform::Ref<platform::CanvasGroup> Grp_Both;
    platform::Ref<platform::CanvasGroup> Grp_Video;
    platform::Ref<platform::CanvasGroup> Grp_Normal;
    platform::Ref<platform::Button> Btn_MultiVideoGet;
    platform::Ref<platform::Button> Btn_VideoGet;
    platform::Ref<platform::Button> Btn_NormalGet;
    platform::Ref<platform::Button> Btn_NormalGet2;
    platform::Ref<platform::Button> Btn_Close;
};

// The multiplier label: "{0}倍领取" with the multiplier in the shortest plain form
// (2 is "2", 1.5 is "1.5").
std::string MultiplierLabel(double doublevalue);
