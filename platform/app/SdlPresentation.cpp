/*
 * Connects the engine to SDL: it opens the video device, gathers input, draws the world and the
 * UI, and answers what automation asks about objects. Create builds the parts in the order they
 * depend on each other, with the video device first, and the destructor lets go of what needs that
 * device while it still exists. Each frame PollInput refreshes the shared Input() and the global
 * Screen size, and Draw then paints and presents. Injected pointer and back events enter the same
 * Input() that the real devices feed.
 */
#include "platform/app/SdlPresentation.h"

#include <cstdio>

#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/input/Input.h"
#include "platform/render/TextCache.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/WidgetAutomation.h"

namespace platform {

std::unique_ptr<SdlPresentation> SdlPresentation::Create(Engine& engine, const Options& options,
                                                         const std::string& title,
                                                         const ArtPainter& paintArt) {
    VideoOptions video;
    video.headless = options.headless;
    video.title = title;
    // One side alone changes nothing; the defaults of VideoOptions then stand.
    if (options.screenWidth && options.screenHeight) {
        video.width = *options.screenWidth;
        video.height = *options.screenHeight;
    }
    // The constructor is private, which make_unique could not call.
    auto p = std::unique_ptr<SdlPresentation>(new SdlPresentation());
    p->headless_ = options.headless;
    p->video_ = SdlVideo::Create(video);
    // Destroys the half-built object, so the destructor has to cope with members that were never
    // filled.
    if (!p->video_) return nullptr;
    // Stays null in a headless run, where PollInput skips the pump and input comes only from the
    // Inject calls.
    if (!p->headless_) p->input_ = std::make_unique<SdlInput>(Input(), *p->video_);
    p->font_ = std::make_unique<SdlText>();
    p->text_ = std::make_unique<TextCache>(p->video_->Device(), *p->font_);
    p->events_ = std::make_unique<EventSystem>(engine, Input());
    // The art has to be in the atlas before Build below lays it out for the device.
    if (paintArt) paintArt(p->atlas_);
    // Pages go to the device as the frames draw their sprites: a start uploads only what
    // its first frame shows, and a headless run until its first screenshot nothing.
    p->atlas_.Build(p->video_->Device(), SpriteAtlas::Upload::OnFirstUse);
    SetSoundDevice(CreateSoundDevice(options.headless));
    // Set here as well as in PollInput, so code that runs before the first frame already reads the
    // real size.
    Screen::width = p->video_->Device().Width();
    Screen::height = p->video_->Device().Height();
    return p;
}

SdlPresentation::~SdlPresentation() {
    // Textures and sounds belong to devices that go with this object.
    SetSoundDevice(nullptr);
    // video_ is still alive in the destructor's body, so the textures go before their device. The
    // sound device is global and outlives this object unless it is cleared.
    atlas_.Release();
    text_.reset();
    events_.reset();
}

void SdlPresentation::PollInput() {
    Input().BeginFrame();
    if (input_) input_->Pump();
    // Read after the pump, so a size that changed while events were handled already counts in this
    // frame.
    Screen::width = video_->Device().Width();
    Screen::height = video_->Device().Height();
}

bool SdlPresentation::QuitRequested() const {
    return Input().quitRequested;
}

void SdlPresentation::InjectPointer(PointerPhase phase, Vec2 screen) {
    // A script's drag is a plain pointer move; the press before it is what makes it a drag.
    PointerAction action = phase == PointerPhase::Press  ? PointerAction::Press
                           : phase == PointerPhase::Drag ? PointerAction::Move
                                                         : PointerAction::Release;
    Input().InjectPointer(action, screen);
}

void SdlPresentation::InjectBack() {
    Input().InjectBack();
}

Vec2 SdlPresentation::WorldToScreen(Vec2 world) const {
    const Camera* camera = Camera::Main();
    // Without a main camera the world point passes through unchanged, as if it were pixels.
    return camera ? camera->WorldToScreen(world) : world;
}

void SdlPresentation::Render() {
    RenderDevice& device = video_->Device();
    const Camera* camera = Camera::Main();
    device.BeginFrame(camera ? camera->background : Color::Rgb(0x14161f));
#ifdef __EMSCRIPTEN__
    // The page's whole font has come (a text needed it): every text is drawn again with it.
    if (font_->TakeWholeFont()) text_->Clear();
#endif
    // The world goes first so that the canvases lie on top of it.
    world_.Draw(device, atlas_, *text_);
    ui_.DrawCanvases(device, atlas_, *text_);
    device.EndFrame();
}

void SdlPresentation::Draw() {
    Render();
    video_->Device().Present();
}

bool SdlPresentation::Screenshot(const std::string& file, std::string& error) {
    // Draws afresh instead of reusing the last frame, since a headless run may not have drawn one.
    Render();
    // Saved before Present, because SDL does not promise what the back buffer holds afterwards.
    if (!video_->Device().SaveScreenshotPng(file)) {
        error = "could not write " + file;
        return false;
    }
    if (!headless_) video_->Device().Present();
    return true;
}

bool SdlPresentation::Click(GameObject& object, std::string& error) {
    return ClickButtonOn(object, error);
}

namespace {

bool Overlaps(const Rect& r) {
    // Touching an edge is not enough: on a screen 1080 wide, a rectangle starting at x 1080 is
    // outside, and so is one at x -10 with width 10. An empty rectangle never overlaps.
    return r.w > 0 && r.h > 0 && r.x < static_cast<float>(Screen::width) && r.x + r.w > 0 &&
           r.y < static_cast<float>(Screen::height) && r.y + r.h > 0;
}

}  // namespace

void SdlPresentation::Describe(GameObject& object, nlohmann::json& out) const {
    // Runs first because the steps below test whether "text" and "sprite" are already in out.
    DescribeWidgets(object, out);
    // World text (the numbers on squares, the ball count) reads like a label's.
    if (auto* mesh = object.GetComponent<TextMesh>(); mesh && !out.contains("text")) out["text"] = mesh->text;

    // What a player sees of it: the sprite it shows, and whether it is drawn on screen at
    // all (active, enabled, not transparent, not faded out by a group, inside the screen).
    bool visible = false;
    const bool active = object.ActiveInHierarchy();
    // An object with both an image and a text is judged by its image alone.
    if (auto* image = object.GetComponent<UiImage>()) {
        out["sprite"] = image->sprite;
        visible = image->IsEnabled() && image->color.a > 0;
    } else if (auto* text = object.GetComponent<Text>()) {
        visible = text->IsEnabled() && text->color.a > 0 && !text->text.empty();
    }
    // Widgets end here: they are measured by their screen rectangle, and one without a
    // RectTransform counts as not visible.
    if (out.contains("sprite") || object.GetComponent<Text>()) {
        const auto* rect = object.GetComponent<RectTransform>();
        visible =
            visible && active && CanvasGroup::AlphaOf(object) > 0 && rect && Overlaps(rect->ScreenRect());
        out["visible"] = visible;
        return;
    }
    // The base pointer lets sprites and world texts share the test below; the sprite wins when an
    // object has both.
    const Visual* world = object.GetComponent<SpriteRenderer>();
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) out["sprite"] = sprite->sprite;
    if (!world) world = object.GetComponent<TextMesh>();
    // An object that draws nothing gets no "visible" entry at all, rather than false.
    if (!world) return;
    // World objects are judged by their position alone, not their extent: a large sprite centred
    // just off the screen reads as not visible, although part of it may show.
    const Vec2 at = WorldToScreen(object.transform().Position().XY());
    // The screen's edges count as inside here, unlike in Overlaps: x equal to the width still
    // passes.
    visible = active && world->IsEnabled() && world->color.a > 0 && at.x >= 0 &&
              at.x <= static_cast<float>(Screen::width) && at.y >= 0 &&
              at.y <= static_cast<float>(Screen::height);
    out["visible"] = visible;
}

}  // namespace platform
