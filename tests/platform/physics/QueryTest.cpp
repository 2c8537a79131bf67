/*
 * Checks what raycasts and overlap queries report about shapes in the world: hit point, normal,
 * distance, layer filtering, triggers and refused input. Most tests query straight after building
 * or switching objects, with no step between, so the world has to be current at the moment of the
 * query. Results of overlap queries are sorted before they are compared, because their order is
 * not part of what is checked.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

class Queries : public PhysicsTest {};

TEST_F(Queries, RayNormalsAreTrueSurfaceNormals) {
    Box("box", {0, 0}, {2, 2});
    GameObject* turned = Box("turned", {10, 0}, {2, 2});
    turned->transform().SetLocalRotation(30);
    GameObject* circle = GameObject::Create("circle");
    circle->transform().SetLocalPosition({0, 10});
    circle->AddComponent<CircleCollider2D>(1.0f);

    // The outward normal of the turned box's right face, about (0.866, 0.5). The box is 2 wide, so
    // the face's middle lies one unit along it from the centre.
    const Vec2 n30{std::cos(30 * kDegToRad), std::sin(30 * kDegToRad)};
    struct Case {
        Vec2 origin, direction, point, normal;
    };
    // The fifth ray runs straight against the turned face, from 5 units out. The last passes half
    // a unit above the middle of the unit circle, so it hits at x = sqrt(1 - 0.25), about 0.866,
    // and the normal is the offset from the centre, (0.866, 0.5).
    const Case cases[] = {
        {{-5, 0.3f}, {1, 0}, {-1, 0.3f}, {-1, 0}},
        {{5, -0.3f}, {-1, 0}, {1, -0.3f}, {1, 0}},
        {{0.5f, -5}, {0, 1}, {0.5f, -1}, {0, -1}},
        {{-0.5f, 5}, {0, -2}, {-0.5f, 1}, {0, 1}},  // direction need not be unit length
        {Vec2{10, 0} + n30 * 5, -n30, Vec2{10, 0} + n30, n30},
        {{3, 10.5f}, {-1, 0}, {std::sqrt(0.75f), 10.5f}, {std::sqrt(0.75f), 0.5f}},
    };
    for (const Case& c : cases) {
        auto hit = Physics2D::Raycast(c.origin, c.direction, 50, Physics2D::kAllLayers);
        ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y;
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit->distance, Vec2::Distance(c.origin, c.point), 1e-4f);
        // Fraction is measured against the length of 50 passed in, not against the direction
        // vector: the ray with direction (0, -2) travels 4 units and gives 0.08.
        EXPECT_NEAR(hit->fraction, hit->distance / 50, 1e-6f);
    }
}

TEST_F(Queries, RayHonoursLayerMaskAndLooksThroughTriggers) {
    GameObject* near = Box("near", {2, 0}, {1, 1}, nullptr, 3);
    GameObject* far = Box("far", {5, 0}, {1, 1}, nullptr, 4);
    // The zone's near face is at 0.75, before "near" at 1.5 and "far" at 4.5. It shares layer 4
    // with "far", so only the trigger flag decides which of the two the layer 4 ray returns.
    GameObject* zone = Box("zone", {1, 0}, {0.5f, 2}, nullptr, 4, true);

    auto first = Physics2D::Raycast({0, 0}, {1, 0}, 50, Physics2D::kAllLayers);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject, near);
    auto onFour = Physics2D::Raycast({0, 0}, {1, 0}, 50, 1u << 4);
    ASSERT_TRUE(onFour);
    EXPECT_EQ(onFour->gameObject, far);
    auto withTriggers = Physics2D::Raycast({0, 0}, {1, 0}, 50, 1u << 4, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->gameObject, zone);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 50, 1u << 5));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f, 1u << 3));  // too short to reach
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 50, Physics2D::kAllLayers));
}

TEST_F(Queries, BoxOverlapTestsRealShapesNotBounds) {
    auto at = [&](const char* name, Vec2 p, int layer = 10, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetLocalPosition(p);
        o->AddComponent<CircleCollider2D>(0.1f)->SetIsTrigger(trigger);
        return o->GetComponent<Collider>();
    };
    // Turned by 45 degrees, the 2 x 2 box reaches about 1.414 along each axis, so (1.2, 0) is
    // inside. The point (1.2, 1.2) lies about 0.7 beyond the slanted face, far more than the
    // circle's radius of 0.1.
    Collider* inside = at("inside", {1.2f, 0});
    at("corner", {1.2f, 1.2f});  // inside the turned box's bounds, outside the box
    Collider* trigger = at("trigger", {0, -1.2f}, 10, true);
    at("otherLayer", {0, 0}, 11);

    std::vector<Collider*> found;
    // Unlike a raycast, this overlap reports triggers without being asked to.
    int n = Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 45, 1u << 10, found);
    std::sort(found.begin(), found.end());
    std::vector<Collider*> expected{inside, trigger};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(n, 2);
    EXPECT_EQ(found, expected);

    // With the mask opened to all layers, the circle at the centre on layer 11 joins the other
    // two.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 45, Physics2D::kAllLayers, found), 3);
    // The vector still holds three colliders from the call before; a query that finds nothing must
    // empty it.
    EXPECT_EQ(Physics2D::OverlapBoxAll({10, 10}, {2, 2}, 0, Physics2D::kAllLayers, found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(Queries, BoxOverlapSeesEveryPieceOfABoardAndNothingBeside) {
    // A 9-wide board of unit squares at pitch 1.05, and one square just outside the scan.
    std::vector<Collider*> board;
    // Centres run from -4.2 to 4.2 and outer edges to 4.7, just within the scan's half width of
    // 4.725.
    for (int i = 0; i < 9; ++i)
        board.push_back(Box("cell" + std::to_string(i), {(i - 4) * 1.05f, 0}, {1, 1}, nullptr, 10)
                            ->GetComponent<Collider>());
    // Its lower edge is at 0.55 and the scan's top at 0.5, so a margin of more than 0.05 around
    // the scan would wrongly count it.
    Box("outside", {0, 1.05f}, {1, 1}, nullptr, 10);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {9.45f, 1.0f}, 0, 1024, found), 9);
    std::sort(found.begin(), found.end());
    std::sort(board.begin(), board.end());
    EXPECT_EQ(found, board);
}

TEST_F(Queries, ColliderOfSwitchedOffObjectIsOutOfTheWorld) {
    GameObject* square = Box("square", {3, 0}, {1, 1});
    Step();
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::kAllLayers));
    EXPECT_EQ(physics.BodyCount(), 1);

    square->SetActive(false);  // at once, not at the next step
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::kAllLayers));
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);

    square->SetActive(true);  // and back for the next query
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::kAllLayers));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), square->GetComponent<Collider>());

    // The object stays active here: switching off the collider alone must also take the shape out
    // at once.
    square->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::kAllLayers));
}

TEST_F(Queries, BadInputLogsAndFindsNothing) {
    Box("square", {3, 0}, {1, 1});
    LogCapture log;
    std::vector<Collider*> found;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10, Physics2D::kAllLayers));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {NAN, 1}, 10, Physics2D::kAllLayers));
    // The query is centred on the square, so 0 comes from refusing the zero width, not from empty
    // space.
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {0, 1}, 0, Physics2D::kAllLayers, found), 0);
    EXPECT_EQ(log.ErrorCount(), 3);
}
