/*
 * Drives a reward square through a ball hit, a direct damage call and a blast, and checks what
 * each leaves behind. The helper builds the square and fills its slot in GameControll's static
 * arrays, and the tests read that same slot to see what the square wrote back. The request for the
 * treasure box is seen only through the log.
 */
#include "PiecesFixture.h"
#include "playfield/SquareRedpacketItem.h"

using namespace pieces_test;

namespace {

class RedpacketSquareTest : public PiecesTest {
protected:
    SquareRedpacketItem* Packet(Vec2 at, int32_t value, int32_t stt) {
        // The object is switched on only after its text, value and stt are set, so activation
        // never meets a half-filled square.
        GameObject* o = GameObject::Create("Redpacket");
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<platform::BoxCollider2D>(Vec2{0.95f, 0.95f});
        auto* packet = o->AddComponent<SquareRedpacketItem>();
        packet->text = o->AddComponent<platform::TextMesh>();
        packet->value = value;
        packet->stt = stt;
        GameControll::keysDim[stt] = 25;
        GameControll::valuesDim[stt] = value;
        o->SetActive(true);
        return packet;
    }
    static constexpr const char* kBoxAsked = "no treasure box";  // the controller's answer without a bridge
};

}  // namespace

TEST_F(RedpacketSquareTest, HitsTakeOneEvenWithFireAndTheLastOpensTheBox) {
    // With the fire count at 1 the hit must still take one: the value goes from 2 to 1, not to 0.
    Singleton<PlayerData>::Instance().mFireBallCount(1);
    SquareRedpacketItem* packet = Packet({0, 2}, 2, 4);
    EXPECT_EQ(packet->text->text, "2");
    platform::LogCapture log;

    BallControll::direction = {0, 1};
    Ball({0, 1}, 10);
    Step(10);
    EXPECT_EQ(packet->value, 1);
    EXPECT_EQ(packet->text->text, "1");
    EXPECT_EQ(GameControll::valuesDim[4], 1);
    EXPECT_EQ(GameControll::keysDim[4], 25);
    EXPECT_FALSE(log.Contains(kBoxAsked));

    packet->TakeDamage();
    EXPECT_FALSE(packet->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[4], 0);
    EXPECT_EQ(log.Count(kBoxAsked), 1);
    EXPECT_EQ(controller->score, 0);  // a reward square scores nothing
}

TEST_F(RedpacketSquareTest, BlastRemovesItWithoutTheBox) {
    // A value of 30 shows that the blast ignores the counter, since one ordinary hit would leave
    // 29.
    SquareRedpacketItem* packet = Packet({0, 2}, 30, 4);
    platform::LogCapture log;
    Trigger("Blast", {0, 2}, {3, 3}, PlayLayers::kBlast);
    Step();
    EXPECT_FALSE(packet->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[4], 0);
    EXPECT_FALSE(log.Contains(kBoxAsked));
}
