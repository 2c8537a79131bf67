/*
 * Exercises the pieces on the board: their colours, the damage they take, the blasts of bombs, and
 * their removal without a break. Tests place pieces through the fixture's helpers, hit them with a
 * ball or by calling TakeDamage directly, and step the physics where contacts have to happen.
 * Results are read from the piece, from the static lists keysDim and valuesDim at the piece's stt,
 * and from the controller's score. Pools and sound counters carry over within a test, so they are
 * compared with a count taken beforehand.
 */
#include <string>

#include "PiecesFixture.h"
#include "playfield/ItemLaser.h"
#include "playfield/ItemPlusBall.h"
#include "playfield/ItemXoay.h"
#include "playfield/SquareRedpacketItem.h"
#include "tests/playfield/GameControllProbe.h"

using namespace pieces_test;

namespace {

class ItemTest : public PiecesTest {
protected:
    void Fire(bool on) { Singleton<PlayerData>::Instance().mFireBallCount(on ? 1 : 0); }
    // A ball just below the piece, flying up into it.
    BallControll* BallUnder(const Item* piece) {
        // The direction is static and so shared by all balls; it is set before the ball is made.
        BallControll::direction = {0, 1};
        return Ball(piece->transform().Position().XY() - Vec2{0, 1}, 10);
    }
};

}  // namespace

TEST_F(ItemTest, ColourFollowsTheNumberModEightAndANegativeNumberKeepsTheSprite) {
    const char* colours[] = {"red", "blue", "green", "purple", "orange", "pink", "lightYellow", "yellow"};
    Item* square = Square({0, 0}, 1, 0);
    // Running to 16 wraps round the eight colours twice: 7 is yellow, while 8 and 16 are red
    // again.
    for (int value = 0; value < 17; ++value) {
        square->value = value;
        square->SetColor();
        EXPECT_EQ(square->sprite->sprite, std::string("square_") + colours[value % 8]) << value;
    }
    // Paints the square yellow first, so that the negative number has a known sprite to keep. Only
    // colorValue follows it to -3.
    square->value = 7;
    square->SetColor();
    square->value = -3;
    square->SetColor();
    EXPECT_EQ(square->colorValue, -3);
    EXPECT_EQ(square->sprite->sprite, "square_yellow");

    Item* triangle = Square({2, 0}, 8, 1);
    triangle->UseSpriteSet("tgtl");
    triangle->SetColor();
    EXPECT_EQ(triangle->sprite->sprite, "tgtl_red");
}

// A plain hit takes 1 and a hit with fire takes 2, so 3 with fire leaves 1 and 2 with fire breaks
// at once. A surviving piece writes its new number to the level list and scores nothing; a broken
// one sets its key to 0 and scores.
TEST_F(ItemTest, BallHitLowersTheNumberAndBreaksAtZero) {
    struct Row {
        int32_t value;
        bool fire;
        int32_t left;  // 0 or below: broken
    };
    const Row rows[] = {{1, false, 0}, {5, false, 4}, {2, true, 0}, {3, true, 1}};
    std::vector<Vec3> reported;
    GameControll::evect_BallCollision.Add(this, [&reported](Vec3 at) { reported.push_back(at); });
    float x = -3;
    int stt = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "value " << row.value << (row.fire ? " with fire" : ""));
        Fire(row.fire);
        reported.clear();
        sound->Update(10);  // the last touch sound is over
        const int broken = InUse(Pools().brokenPooler);
        const int scoreBefore = controller->score;
        const int touchSounds = TouchPlays(row.fire);
        Item* square = Square({x, 2}, row.value, stt);
        BallUnder(square);
        Step(20);  // up into the square and away again

        // Exactly one collision must be reported, although the ball is stepped on well after the
        // contact.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], square->transform().Position());
        EXPECT_EQ(TouchPlays(row.fire), touchSounds + 1) << "one touch sound, a fire ball's own with fire";
        if (row.left > 0) {
            EXPECT_TRUE(square->gameObject().ActiveSelf());
            EXPECT_EQ(square->text->text, std::to_string(row.left));
            EXPECT_EQ(GameControll::keysDim[stt], 1);
            EXPECT_EQ(GameControll::valuesDim[stt], row.left);
            EXPECT_EQ(controller->score, scoreBefore);
        } else {
            EXPECT_FALSE(square->gameObject().ActiveSelf());
            EXPECT_EQ(square->text->text, std::to_string(row.value));  // never showed a step between
            EXPECT_EQ(GameControll::keysDim[stt], 0);
            // The base score has already moved on by 10 when this is read, so the amount just paid
            // is 10 less. After the first break it stands at 20 and 10 was paid.
            EXPECT_EQ(controller->score, scoreBefore + GameControllProbe(controller).baseScore - 10);
            // At least one rather than exactly one, because a fire hit takes a burst from the same
            // pool.
            EXPECT_GE(InUse(Pools().brokenPooler), broken + 1);
        }
        // Squares that survive stay on the board, so each row gets its own column and its own list
        // entry.
        x += 2;
        ++stt;
    }
    // Two pieces broken in this volley: 10 then 20.
    EXPECT_EQ(controller->score, 30);
    EXPECT_EQ(Plays(Sounds().soundBroken), 2);
}

// The first hit turns key 2 into key 1 along with lowering 4 to 3. If the key stayed at 2, a board
// loaded from the lists would double the lowered number again.
TEST_F(ItemTest, DoubledSquareBecomesPlainAtItsFirstHit) {
    Item* square = Square({0, 0}, 4, 7, /*key=*/2);
    square->TakeDamage();
    EXPECT_EQ(GameControll::keysDim[7], 1);
    EXPECT_EQ(GameControll::valuesDim[7], 3);
    square->TakeDamage();
    EXPECT_EQ(GameControll::keysDim[7], 1);
    EXPECT_EQ(GameControll::valuesDim[7], 2);
}

TEST_F(ItemTest, EntryOutsideTheLevelListsIsLoggedAndLeftAlone) {
    Item* square = Square({0, 0}, 1, 0);
    // Moves the index past the end only after the square has been set up at entry 0. The piece
    // still breaks, but the lists must neither grow nor change at entry 0.
    square->stt = kBoardSize + 5;
    platform::LogCapture log;
    square->TakeDamage();
    EXPECT_TRUE(log.Contains("outside the level lists"));
    EXPECT_FALSE(square->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim.size(), static_cast<size_t>(kBoardSize));
    EXPECT_EQ(GameControll::keysDim[0], 1);
}

// A step is 0.02 s, so the hits fall at 0, 0.2, 0.4 and 0.52 s after the first burst. Hits without
// a burst still do damage: four fire hits at 2 each bring 100 down to 92.
TEST_F(ItemTest, FireBurstsAtMostEveryHalfSecond) {
    Fire(true);
    Item* square = Square({0, 0}, 100, 0);
    Step(30);  // engine time past the first half second
    const int before = InUse(Pools().brokenPooler);
    square->TakeDamage();  // burst
    Step(10);
    square->TakeDamage();  // 0.2 s later: none
    Step(10);
    square->TakeDamage();  // 0.4 s: none
    EXPECT_EQ(InUse(Pools().brokenPooler), before + 1);
    Step(6);
    square->TakeDamage();  // 0.52 s: the second
    EXPECT_EQ(InUse(Pools().brokenPooler), before + 2);
    EXPECT_EQ(square->value, 92);
}

TEST_F(ItemTest, BombHitPlaysOneSoundPerFlagAndFiresItsBlasts) {
    struct Row {
        bool horizontal, vertical, cross, square;
        int sounds;
        size_t rows, columns, areas;
    };
    // Sounds follow the flags and not the blasts. A cross sends out a row and a column but counts
    // as one flag, while horizontal and square together are two flags and give two sounds.
    const Row rows[] = {
        {true, false, false, false, 1, 1, 0, 0}, {false, true, false, false, 1, 0, 1, 0},
        {false, false, true, false, 1, 1, 1, 0},  // two blasts, one sound
        {false, false, false, true, 1, 0, 0, 1}, {true, false, false, true, 2, 1, 0, 1},
    };
    int stt = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << stt);
        // The recorded blasts would otherwise add up from row to row and spoil the exact
        // comparisons.
        blastRows.clear();
        blastColumns.clear();
        blastAreas.clear();
        Item* bomb = Square({1.05f, -2.1f}, 1, stt, 7);
        bomb->horizontal = row.horizontal;
        bomb->vertical = row.vertical;
        bomb->cross = row.cross;
        bomb->square = row.square;
        const int sounds = Plays(Sounds().soundBoom);
        bomb->TakeDamage();
        EXPECT_EQ(Plays(Sounds().soundBoom) - sounds, row.sounds);
        // The row blast spans the board on the piece's row, the column blast its column
        // at the middle height, the area blast stands on the piece.
        EXPECT_EQ(blastRows, std::vector<Vec3>(row.rows, Vec3(0, -2.1f, 0)));
        EXPECT_EQ(blastColumns, std::vector<Vec3>(row.columns, Vec3(1.05f, 0.59f, 0)));
        EXPECT_EQ(blastAreas, std::vector<Vec3>(row.areas, Vec3(1.05f, -2.1f, 0)));
        EXPECT_EQ(GameControll::keysDim[stt], 0);
        Step(10);  // the blasts hide again
        ++stt;
    }
}

// A blast breaks a piece whatever its number, so the two pieces with 50 go at once. The row blast
// at height 2 reaches the second bomb, whose column blast at x = 2 then reaches the piece below.
TEST_F(ItemTest, BlastsChainThroughBombsWithoutSound) {
    Item* rowBomb = Square({-2, 2}, 1, 0, 7);
    rowBomb->horizontal = true;
    Item* columnBomb = Square({2, 2}, 50, 1, 8);  // in the row blast's reach
    columnBomb->vertical = true;
    Item* below = Square({2, -1}, 50, 2);  // in the column blast's reach
    Item* apart = Square({0, 4}, 50, 3);   // in neither

    rowBomb->TakeDamage();
    // The chain passes from blast to piece through physics contacts, so it needs steps to run its
    // course.
    Step(3);
    EXPECT_FALSE(columnBomb->gameObject().ActiveSelf());
    EXPECT_FALSE(below->gameObject().ActiveSelf());
    EXPECT_TRUE(apart->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[1], 0);
    EXPECT_EQ(GameControll::keysDim[2], 0);
    EXPECT_EQ(GameControll::keysDim[3], 1);
    EXPECT_EQ(Plays(Sounds().soundBoom), 1);  // only the bomb that was hit
    // Pieces broken by blasts climb the same scoring ladder as pieces broken by a hit: the third
    // one pays 30.
    EXPECT_EQ(controller->score, 10 + 20 + 30);
}

// Being removed is not being broken: the piece is hidden, but its key and value stay in the lists
// and nothing is scored.
TEST_F(ItemTest, RemovalLayersTakePiecesAwayAndKeepTheirBoardEntries) {
    // Layer 17 takes every kind; layer 22 only the items.
    for (int layer : {PlayLayers::kRemoval, PlayLayers::kItemRemoval}) {
        SCOPED_TRACE(testing::Message() << "layer " << layer);
        // Clears the entries left by the previous layer's pass before new pieces are placed.
        GameControll::keysDim.assign(kBoardSize, 0);
        Item* square = Square({-3, 0}, 5, 0);
        auto piece = [](const char* name, Vec2 at) { return Trigger(name, at, {0.9f, 0.9f}, 0, false); };
        GameObject* laser = piece("laser", {-1, 0});
        laser->AddComponent<ItemLaser>()->stt = 1;
        GameObject* xoay = piece("xoay", {1, 0});
        xoay->AddComponent<ItemXoay>()->stt = 2;
        GameObject* plus = piece("plus", {3, 0});
        plus->AddComponent<ItemPlusBall>()->stt = 3;
        GameObject* packet = GameObject::Create("packet");
        packet->SetActive(false);
        packet->transform().SetPosition(Vec2{0, 2});
        packet->AddComponent<platform::BoxCollider2D>(Vec2{0.95f, 0.95f});
        auto* box = packet->AddComponent<SquareRedpacketItem>();
        box->value = 4;
        box->stt = 4;
        // Gives each piece a different key and matching entry, so a write to the wrong entry would
        // show in the comparison below.
        GameControll::keysDim = {1, 18, 24, 21, 25};
        GameControll::valuesDim = {5, 1, 1, 1, 4};
        // The pieces are switched on only now, once their indices, values and list entries are all
        // in place.
        for (GameObject* o : {laser, xoay, plus, packet}) o->SetActive(true);
        Step();

        // Centred at (0, 1) and 9 by 4 in size, it spans x from -4.5 to 4.5 and y from -1 to 3,
        // which covers all five pieces. What survives therefore depends on the layer alone.
        GameObject* removal = Trigger("removal", {0, 1}, {9, 4}, layer);
        Step();
        const bool all = layer == PlayLayers::kRemoval;
        EXPECT_EQ(square->gameObject().ActiveSelf(), !all);
        EXPECT_EQ(packet->ActiveSelf(), !all);
        EXPECT_FALSE(laser->ActiveSelf());
        EXPECT_FALSE(xoay->ActiveSelf());
        EXPECT_FALSE(plus->ActiveSelf());
        EXPECT_EQ(GameControll::keysDim, (std::vector<int32_t>{1, 18, 24, 21, 25}));
        EXPECT_EQ(GameControll::valuesDim, (std::vector<int32_t>{5, 1, 1, 1, 4}));
        EXPECT_EQ(controller->score, 0);
        // Hidden items no longer hear the end of the turn.
        EXPECT_EQ(BallControll::eventEndTurn.Count(), 0);
        // The removal area has to go before the next pass, or it would act on the new pieces as
        // well.
        GameObject::Destroy(removal);
        GameObject::Destroy(&square->gameObject());
        for (GameObject* o : {laser, xoay, plus, packet}) GameObject::Destroy(o);
        Step();
    }
}
