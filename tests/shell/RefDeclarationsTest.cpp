// Every reference field of every component the game builds is declared (DeclareRefs), so
// a copy of a template never keeps pointing at the template. Each component of the three
// scenes is copied with the reference census open: the references that come to life
// inside the copy are its fields, and each must be among those it declares.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "BootTestKit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RefList.h"
#include "platform/physics/PhysicsWorld.h"
#include "playfield/GameControllView.h"
#include "playfield/scene/PlayScene.h"

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// The component types whose copies hold a reference field they do not declare, each with
// the offsets of those fields.
std::set<std::string> UndeclaredFields(const platform::Engine& engine, int* checked) {
    std::set<std::string> found;
    engine.ForEachObject([&](platform::GameObject& object) {
        for (const auto& component : object.Components()) {
            std::vector<const void*> born;
            platform::RefCensus::Open(&born);
            std::unique_ptr<platform::Component> copy = component->Clone();
            platform::RefCensus::Close();
            std::vector<const void*> declared;
            platform::RefList list(nullptr, &declared);
            copy->DeclareRefs(list);
            const auto* begin = static_cast<const char*>(dynamic_cast<const void*>(copy.get()));
            const size_t size = copy->FootprintBytes();
            ++*checked;
            for (const void* ref : born) {
                const auto* at = static_cast<const char*>(ref);
                if (at < begin || at >= begin + size) continue;  // not a field of the copy
                if (std::find(declared.begin(), declared.end(), ref) != declared.end()) continue;
                const platform::Component& original = *component;
                found.insert(TypeName(typeid(original)) + " (field at byte " + std::to_string(at - begin) +
                             ")");
            }
        }
    });
    return found;
}

class RefDeclarations : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameControllView::ChooseLevel(1);
        engine.RegisterScene(1, "play", PlayScene::BuildContent);
    }
    platform::PhysicsWorld physics{engine};
};

}  // namespace

TEST_F(RefDeclarations, EveryReferenceFieldOfTheGamesComponentsIsDeclared) {
    int checked = 0;
    std::set<std::string> found;
    for (int scene : {0, 1, 2}) {
        engine.LoadScene(scene);
        Frames(3);
        const std::set<std::string> here = UndeclaredFields(engine, &checked);
        found.insert(here.begin(), here.end());
    }
    std::string report;
    for (const std::string& line : found) report += line + "\n";
    EXPECT_TRUE(found.empty()) << "reference fields a copy would leave pointing at its template:\n" << report;
    EXPECT_GT(checked, 500) << "the scenes were built";
}

// The check itself: a field left out of the declaration is found, a declared one is not.
namespace {
class HalfDeclared : public platform::BehaviourOf<HalfDeclared> {
public:
    platform::Ref<platform::GameObject> declared;
    platform::Ref<platform::GameObject> forgotten;
    void DeclareRefs(platform::RefList& refs) override { refs(declared); }
};
}  // namespace

TEST_F(RefDeclarations, AFieldLeftOutOfTheDeclarationIsFound) {
    engine.LoadScene(2);
    Frames(1);
    auto* half = platform::GameObject::Create("half")->AddComponent<HalfDeclared>();
    const auto* base = static_cast<const char*>(dynamic_cast<const void*>(half));
    const auto offset = [base](const void* field) {
        return std::to_string(static_cast<const char*>(field) - base);
    };
    int checked = 0;
    const std::set<std::string> found = UndeclaredFields(engine, &checked);
    EXPECT_TRUE(
        found.count("(anonymous namespace)::HalfDeclared (field at byte " + offset(&half->forgotten) + ")"));
    EXPECT_FALSE(
        found.count("(anonymous namespace)::HalfDeclared (field at byte " + offset(&half->declared) + ")"));
}
