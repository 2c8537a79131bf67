/*
 * Steps through the help pages and keeps picture, counter, caption, overlaid numbers and arrow
 * buttons in step with one page index. That index runs from 1 to kPages, so array lookups subtract
 * one. Opening always restarts at page 1; the two arrow handlers change the index first and then
 * redraw through ShowPage, which ends in ShowNumbers.
 */
#include "shell/HowtoPlay.h"

#include "platform/foundation/Assert.h"
#include "platform/widgets/RectTransform.h"
#include "shell/BackDeviceGame.h"
#include "shell/ShellCalls.h"

void HowtoPlay::DeclareRefs(platform::RefList& refs) {
    refs(imgSlide);
    refs(text);
    refs(butPrevious);
    refs(butNext);
    refs(caption);
    for (auto& number : numbers) refs(number);
}

void HowtoPlay::ShowPage() {
    if (imgSlide) imgSlide->sprite = tut[state - 1];
    if (text) text->text = std::to_string(state) + "/" + std::to_string(kPages);
    if (caption) caption->text = captions[state - 1];
    ShowNumbers();
}

void HowtoPlay::ShowNumbers() {
    const std::vector<HelpPages::Label> labels = HelpPages::Labels(state);
    // Labels are measured in picture pixels; this factor turns them into canvas units for
    // position, font size and box alike.
    const float scale = HelpPages::kSize / static_cast<float>(HelpPages::kPixels);
    const float middle = HelpPages::kPixels / 2.0f;
    VOLLEY_ASSERT(labels.size() <= numbers.size());  // a page with more than kMaxLabels
    for (size_t i = 0; i < numbers.size(); ++i) {
        platform::Text* number = numbers[i].Get();
        if (!number) continue;
        // Text objects are reused from page to page, so those beyond this page's labels are
        // switched off or they would keep the previous page's numbers.
        number->gameObject().SetActive(i < labels.size());
        if (i >= labels.size()) continue;
        const HelpPages::Label& label = labels[i];
        number->text = std::to_string(label.number);
        number->fontSize = label.height * scale;
        number->color = label.color;
        // A label at the exact middle of the picture lands at (0, 0); one nearer the top gets a
        // positive y.
        if (auto* rect = number->gameObject().GetComponent<platform::RectTransform>()) {
            // The picture is painted from its top left, the canvas counts up from its middle.
            rect->anchoredPosition = {(label.centre.x - middle) * scale, (middle - label.centre.y) * scale};
            rect->sizeDelta = {label.height * scale * 4, label.height * scale * 1.5f};
        }
    }
}

void HowtoPlay::OnEnable() {
    state = 1;
    ShowPage();
    if (butPrevious) butPrevious->SetActive(false);
    if (butNext) butNext->SetActive(true);
    BackDeviceGame::status = BackDeviceGame::kHelp;
}

void HowtoPlay::ButNext() {
    ShellCalls::ButtonSound();
    // The click has already sounded, but at the last page nothing turns, so the lookups stay in
    // range. From page 8 the index becomes 9 and the next button goes.
    if (state < 1 || state >= kPages) return;
    if (state == 1 && butPrevious) butPrevious->SetActive(true);
    ++state;
    ShowPage();
    if (state == kPages && butNext) butNext->SetActive(false);
}

void HowtoPlay::ButPrevious() {
    ShellCalls::ButtonSound();
    if (state <= 1 || state > kPages) return;
    if (state == kPages && butNext) butNext->SetActive(true);
    --state;
    ShowPage();
    if (state == 1 && butPrevious) butPrevious->SetActive(false);
}

void HowtoPlay::ButClose() {
    ShellCalls::ButtonSound();
    // Hands the back key to the pause panel again, undoing what OnEnable set.
    BackDeviceGame::status = BackDeviceGame::kPause;
    gameObject().SetActive(false);
}
