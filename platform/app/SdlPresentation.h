#pragma once
// The desktop presentation: an SDL window (or, headless, a software surface drawn only
// when a screenshot is asked for), the devices' input, the world and UI drawing, sound,
// and the widget side of automation.
#include <functional>
#include <memory>

#include "platform/app/Options.h"
#include "platform/app/Presentation.h"
#include "platform/graphics/WorldRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/UiRenderer.h"

namespace platform {

class Engine;
class EventSystem;
class SdlInput;
class SdlText;
class SdlVideo;
class TextCache;

class SdlPresentation : public Presentation {
public:
    using ArtPainter = std::function<void(SpriteAtlas&)>;
    // nullptr, with a log line, when no window (or no headless surface) can be had.
    static std::unique_ptr<SdlPresentation> Create(Engine& engine, const Options& options,
                                                   const std::string& title, const ArtPainter& paintArt);
    ~SdlPresentation() override;

    void PollInput() override;
    bool QuitRequested() const override;
    void InjectPointer(PointerPhase phase, Vec2 screenPixels) override;
    void InjectBack() override;
    Vec2 WorldToScreen(Vec2 world) const override;
    void Draw() override;
    bool Screenshot(const std::string& file, std::string& error) override;
    bool Click(GameObject& object, std::string& error) override;
    void Describe(GameObject& object, nlohmann::json& out) const override;

    const SpriteAtlas& Atlas() const { return atlas_; }

private:
    SdlPresentation() = default;
    void Render();

    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlText> font_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<EventSystem> events_;
    SpriteAtlas atlas_;
    WorldRenderer world_;
    UiRenderer ui_;
    bool headless_ = false;
};

}  // namespace platform
