#pragma once
// What an opened treasure box shows: the prop's icon, or the red packet (greyed, with
// its "paid" line, once the service has paid it).
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "shell/services/PropType.h"

class BoxUI_AwardItem : public platform::BehaviourOf<BoxUI_AwardItem> {
public:
    void InitInfo(PropType type);
    void SetAward(PropType type) { InitInfo(type); }
    // The red packet was paid.
    void GotRedPacket();
    void DeclareRefs(platform::RefList& refs) override;

    // Sprite names of the three props.
    std::string bomb = "prop_bomb";
    std::string fire = "prop_fire";
    std::string incBall = "prop_incball";
    platform::Ref<platform::UiImage> Img_Icon;
    platform::Ref<platform::UiImage> Img_Hongbao;
    platform::Ref<platform::Text> Txt_GotHongbao;  // optional
};
