/*
 * Shows a long list in a scroll view with a limited set of reused item objects, covering a window
 * of lines that starts at the current scroll line. Init sets the data count, sizes the content and
 * calls Populate; scroll events then call Populate again only when that first line changes.
 * Populate parks the items that left the window in an idle ring, and Create takes items from the
 * ring before it copies the template. UpdateContentSize also sets maxAnchorPos_, which the line
 * calculation and JumpToIndex rely on, so it must run before them whenever the count changes.
 */
#include "ui/UIDynamic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/foundation/Log.h"
#include "ui/UIDynamicAnim.h"

using platform::GameObject;
using platform::Log;
using platform::RectTransform;
using platform::Vec2;

// Takes over settings, callbacks and references only. The shown items, the idle ring and the
// subscription are left out, so a clone never shares the original's live items and has to be
// populated by its own Init.
UIDynamic::UIDynamic(const UIDynamic& other)
    : platform::BehaviourOf<UIDynamic>(other),
      UpdateItem(other.UpdateItem),
      UpdateItem2(other.UpdateItem2),
      CollectItem(other.CollectItem),
      arrangement(other.arrangement),
      maxPerLine(other.maxPerLine),
      cellWidth(other.cellWidth),
      cellHeight(other.cellHeight),
      widthSpace(other.widthSpace),
      hegithSpace(other.hegithSpace),
      viewCount(other.viewCount),
      scrollRect(other.scrollRect),
      content(other.content),
      goItemPrefab(other.goItemPrefab) {}

void UIDynamic::DeclareRefs(platform::RefList& refs) {
    refs(scrollRect);
    refs(content);
    refs(goItemPrefab);
    refs(listItem, unUseItem, _scrollRectTrans, _dynamicAnim, subscribedTo_);
}

void UIDynamic::OnCreate() {
    Subscribe();
    GameObject* prefab = goItemPrefab.Get();
    // A template lying directly under the grid is moved out of the cells. For a vertical grid with
    // three cells of width 100 per line and spacing 10, index -1 gives x = -110, y = 0; with one
    // cell per line it gives the place one line above the first.
    if (prefab && prefab->Parent() == &gameObject()) {
        if (auto* rect = prefab->GetComponent<RectTransform>()) rect->anchoredPosition = Position(-1);
    }
}

void UIDynamic::OnDestroy() {
    subscribedTo_ = nullptr;
    scrollRect = nullptr;
    content = nullptr;
    goItemPrefab = nullptr;
    UpdateItem = nullptr;
    listItem.clear();
    unUseItem.clear();
    // Head and count must be reset together with the vector: PopIdle trusts the count and would
    // otherwise index an empty ring.
    unUseHead_ = unUseCount_ = 0;
}

// The scroll view may be set after the grid was created (a builder or a test that adds
// the grid to an object already on): subscribe on first use as well, exactly once.
void UIDynamic::Subscribe() {
    platform::ScrollRect* view = scrollRect.Get();
    // Comparing with the view subscribed last makes repeated calls harmless; when the view has
    // changed, the old one loses the handler before the new one gets it.
    if (view == subscribedTo_.Get()) return;
    if (subscribedTo_) subscribedTo_->onValueChanged.Remove(this, &UIDynamic::OnScrollValueChanged);
    subscribedTo_ = view;
    if (view) view->onValueChanged.Add(this, &UIDynamic::OnScrollValueChanged);
}

RectTransform* UIDynamic::scrollRectTrans() {
    if (!_scrollRectTrans && scrollRect)
        _scrollRectTrans = scrollRect->gameObject().GetComponent<RectTransform>();
    return _scrollRectTrans.Get();
}

Vec2 UIDynamic::Position(int index) const {
    // Example with 3 per line, cells 100 by 50 and spacing 10: index 7 gives q = 2 and r = 1, so a
    // vertical grid places it at (110, -120) and a horizontal one at (220, -60). Rows go down,
    // hence the negative y.
    const int per = std::max(1, maxPerLine);
    const int q = index / per;  // truncates toward zero, so -1 stays on line 0
    const int r = index % per;
    if (arrangement == Arrangement::Vertical)
        return {(cellWidth + widthSpace) * static_cast<float>(r),
                -(cellHeight + hegithSpace) * static_cast<float>(q)};
    return {(cellWidth + widthSpace) * static_cast<float>(q),
            -(cellHeight + hegithSpace) * static_cast<float>(r)};
}

// One cell to the left of and one row above the first cell, which no data index from 0 up can
// occupy in either arrangement.
Vec2 UIDynamic::ParkingPosition() const {
    return {-cellWidth - widthSpace, cellHeight + hegithSpace};
}

float UIDynamic::LineStep() const {
    return arrangement == Arrangement::Vertical ? cellHeight + hegithSpace : cellWidth + widthSpace;
}

float UIDynamic::ViewExtent() {
    RectTransform* view = scrollRectTrans();
    // With an extent of 0, UpdateContentSize treats the whole content length as scrollable.
    if (!view) return 0;
    Vec2 size = view->Size();
    return arrangement == Arrangement::Vertical ? size.y : size.x;
}

float UIDynamic::ContentOffset() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    return arrangement == Arrangement::Vertical ? c->anchoredPosition.y : c->anchoredPosition.x;
}

bool UIDynamic::CheckReferences() const {
    if (scrollRect && content && goItemPrefab) return true;
    Log::Error("异常:请检测<" + gameObject().Name() +
               ">对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值....");
    // Only the first missing reference is named, so with several missing the next one shows up at
    // the following call.
    if (!scrollRect)
        Log::Error("动态容器UIDynamic:ScrollRect == null");
    else if (!content)
        Log::Error("动态容器UIDynamic:content == null");
    else
        Log::Error("动态容器UIDynamic:goItemPrefab == null");
    return false;
}

void UIDynamic::Init(int count) {
    if (!CheckReferences()) return;
    Subscribe();
    count = std::max(0, count);
    // -1 means nothing has been populated yet. No item is shown then, so no forced refresh is
    // needed: Create fills each item it makes.
    if (curScrollPerLineIndex == -1) {
        dataCount = count;
        UpdateContentSize();
        Populate(0, false);
        return;
    }
    const int oldCount = dataCount;
    dataCount = count;
    UpdateContentSize();
    // Later calls force a refill, because the data behind an index that stays visible may have
    // changed. After a shrink the content may have been pulled back, so the line is worked out
    // again; otherwise the current line is kept.
    Populate(count < oldCount ? GetCurScrollPerLineIndex() : curScrollPerLineIndex, true);
}

void UIDynamic::UpdateContentSize() {
    RectTransform* c = content.Get();
    if (!c) return;
    const int per = std::max(1, maxPerLine);
    // Rounds up: 7 items at 3 per line give (7 + 2) / 3 = 3 lines. With height 50 and spacing 10
    // the content is 150 + 20 = 170 high. No items give 0 lines, and gaps is held at 0 rather than
    // -1.
    const int lines = (dataCount + per - 1) / per;
    const float gaps = static_cast<float>(std::max(lines - 1, 0));
    const float view = ViewExtent();
    if (arrangement == Arrangement::Vertical) {
        const float before = c->sizeDelta.y;
        c->sizeDelta.y = cellHeight * static_cast<float>(lines) + hegithSpace * gaps;
        const float maxOffset = std::max(0.0f, c->sizeDelta.y - view);
        // The offset is corrected only when the content got shorter and the view would hang past
        // its end; growing content leaves the scroll position alone.
        if (c->sizeDelta.y < before && c->anchoredPosition.y > maxOffset) c->anchoredPosition.y = maxOffset;
        maxAnchorPos_ = maxOffset;
    } else {
        const float before = c->sizeDelta.x;
        c->sizeDelta.x = cellWidth * static_cast<float>(lines) + widthSpace * gaps;
        // The mirror of the vertical limit, zero or negative: content 170 wide in a view of 100
        // gives -70.
        maxAnchorPos_ = std::min(0.0f, view - c->sizeDelta.x);
        // Horizontal content scrolls leftward within [MaxAnchorPos, 0].
        if (c->sizeDelta.x < before && c->anchoredPosition.x < maxAnchorPos_)
            c->anchoredPosition.x = maxAnchorPos_;
    }
}

int UIDynamic::GetCurScrollPerLineIndex() const {
    const float step = LineStep();
    if (step <= 0) return 0;
    float offset;
    if (arrangement == Arrangement::Vertical)
        offset = std::clamp(ContentOffset(), 0.0f, maxAnchorPos_);
    else
        offset = std::fabs(std::clamp(ContentOffset(), maxAnchorPos_, 0.0f));
    return static_cast<int>(std::floor(offset / step));
}

void UIDynamic::OnScrollValueChanged(Vec2) {
    if (curScrollPerLineIndex == -1) return;  // nothing populated yet
    const int line = GetCurScrollPerLineIndex();
    // Scroll events within the same line cost only this comparison.
    if (line != curScrollPerLineIndex) Populate(line, false);
}

void UIDynamic::Populate(int line, bool forceUpdate) {
    const int per = std::max(1, maxPerLine);
    curScrollPerLineIndex = line;
    const int first = per * line;
    const int end = std::min((viewCount + line) * per, dataCount);
    // Walks backwards because Collect erases the entry at i; the entries that shift down have
    // already been checked. This pass comes before the creating one so that the items it frees can
    // be reused at once.
    for (size_t i = listItem.size(); i-- > 0;) {
        UIDynamicItem* item = listItem[i].Get();
        if (!item || item->DataIndex < first || item->DataIndex >= end) Collect(i);
    }
    for (int d = first; d < end; ++d) {
        UIDynamicItem* shown = nullptr;
        for (const auto& ref : listItem)
            if (UIDynamicItem* item = ref.Get(); item && item->DataIndex == d) {
                shown = item;
                break;
            }
        if (!shown) {
            Create(d);
        } else if (forceUpdate) {
            // Placed again as well as refilled, so changed cell sizes or spacing also reach items
            // that stay in view.
            if (auto* rect = shown->gameObject().GetComponent<RectTransform>())
                rect->anchoredPosition = Position(d);
            Fill(*shown);
        }
    }
}

GameObject* UIDynamic::AddChild() {
    GameObject* prefab = goItemPrefab.Get();
    RectTransform* parent = content.Get();
    if (!prefab || !parent) {
        Log::Error("异常。UIWarpContent addChild(goPrefab = null  || parent = null)");
        return nullptr;
    }
    GameObject* copy = GameObject::Instantiate(*prefab, &parent->gameObject());
    copy->SetLayer(parent->gameObject().Layer());
    // Position returns the top left corner of a cell, so the pivot has to be that corner of the
    // item.
    if (auto* rect = copy->GetComponent<RectTransform>()) rect->pivot = {0, 1};
    return copy;
}

void UIDynamic::Create(int dataIndex) {
    UIDynamicItem* item = PopIdle();
    if (!item) {
        GameObject* copy = AddChild();
        if (!copy) return;
        item = copy->GetComponent<UIDynamicItem>();
        if (!item) item = copy->AddComponent<UIDynamicItem>();
        // ItemIndex is given once and stays with the object through every reuse, whereas DataIndex
        // changes each time it is shown.
        item->ItemIndex = _itemIndex++;
    }
    item->DataIndex = dataIndex;
    GameObject& object = item->gameObject();
    if (auto* rect = object.GetComponent<RectTransform>()) rect->anchoredPosition = Position(dataIndex);
    char name[16];
    // Zero-padded, so 42 becomes "00042"; 16 bytes hold any 32-bit int with its sign.
    std::snprintf(name, sizeof name, "%05d", dataIndex);
    object.SetName(name);
    object.SetActive(true);
    listItem.emplace_back(item);
    // Filled last, so the callbacks get an object that is already placed, named, active and in
    // listItem.
    Fill(*item);
}

void UIDynamic::Fill(UIDynamicItem& item) {
    // Both callbacks run when both are set; the second also gets ItemIndex, which identifies the
    // reused object rather than the data.
    if (UpdateItem) UpdateItem(&item.gameObject(), item.DataIndex);
    if (UpdateItem2) UpdateItem2(&item.gameObject(), item.DataIndex, item.ItemIndex);
}

void UIDynamic::Collect(size_t listPosition) {
    UIDynamicItem* item = listItem[listPosition].Get();
    // Erased before the null check, so entries of destroyed objects leave the list too.
    listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(listPosition));
    if (!item) return;  // destroyed from outside: nothing left to park
    item->DataIndex = -1;
    GameObject& object = item->gameObject();
    object.SetName("collectItem");
    PushIdle(item);
    if (auto* rect = object.GetComponent<RectTransform>()) rect->anchoredPosition = ParkingPosition();
    object.SetActive(false);
    if (CollectItem) CollectItem(&object, item->DataIndex);
}

void UIDynamic::PushIdle(UIDynamicItem* item) {
    if (unUseCount_ == unUseItem.size()) {
        // Full: unroll the ring into a larger one (only while the grid is still growing).
        std::vector<platform::Ref<UIDynamicItem>> grown;
        grown.reserve(std::max<size_t>(8, unUseItem.size() * 2));
        // Copies from the oldest entry on: a full ring of 8 with its head at 3 is read as 3 to 7,
        // then 0 to 2. On the very first push the count is 0, so the loop never takes a remainder
        // by zero.
        for (size_t i = 0; i < unUseCount_; ++i)
            grown.push_back(unUseItem[(unUseHead_ + i) % unUseItem.size()]);
        // The vector's size is the ring's size, so the spare capacity is turned into empty slots
        // that the line after the growth can write to.
        grown.resize(grown.capacity());
        unUseItem.swap(grown);
        unUseHead_ = 0;
    }
    unUseItem[(unUseHead_ + unUseCount_) % unUseItem.size()] = item;
    ++unUseCount_;
}

UIDynamicItem* UIDynamic::PopIdle() {
    // Returns the item parked longest. Slots whose object is gone are used up on the way, and
    // nullptr tells Create to copy the template.
    while (unUseCount_ > 0) {
        platform::Ref<UIDynamicItem>& slot = unUseItem[unUseHead_];
        UIDynamicItem* item = slot.Get();
        slot = nullptr;
        unUseHead_ = (unUseHead_ + 1) % unUseItem.size();
        --unUseCount_;
        if (item) return item;  // skips items destroyed from outside
    }
    return nullptr;
}

void UIDynamic::JumpToIndex(int index) {
    if (!scrollRect || !content) return;
    const int line = index / std::max(1, maxPerLine);
    const float view = ViewExtent();
    if (arrangement == Arrangement::Vertical) {
        // With nothing to scroll the view stays at the top (and no division by zero).
        const float along =
            maxAnchorPos_ > 0
                ? platform::Clamp01(((static_cast<float>(line) + 0.5f) * cellHeight - view * 0.5f) /
                                    maxAnchorPos_)
                : 0.0f;
        // The vertical normalized position is 1 at the top and 0 at the bottom, hence the
        // subtraction.
        scrollRect->SetVerticalNormalizedPosition(1 - along);
        return;
    }
    const float x = (static_cast<float>(line) + 0.5f) * cellWidth - view * 0.5f;
    // maxAnchorPos_ is zero or negative here, so its negation is the upper bound; the result is
    // negated because the content moves left to show later lines.
    content->anchoredPosition.x = -std::clamp(x, 0.0f, -maxAnchorPos_);
    OnContentMoved();
}

void UIDynamic::SetIndexInSightSmoothly(int index, float duration,
                                        std::function<void(GameObject*)> callback) {
    if (!_dynamicAnim) {
        _dynamicAnim = gameObject().GetComponent<UIDynamicAnim>();
        // The component is looked up first, and its Init runs only when it is added here.
        if (!_dynamicAnim) {
            _dynamicAnim = gameObject().AddComponent<UIDynamicAnim>();
            _dynamicAnim->Init();
        }
    }
    // The animation may outlast the grid, so the lambda holds a Ref, which reads as null after
    // deletion, instead of a bare this.
    platform::Ref<UIDynamic> self(this);
    _dynamicAnim->SetIndexInSightSmoothly(index, duration, [self, index, callback = std::move(callback)] {
        UIDynamic* grid = self.Get();
        if (!grid || !callback) return;
        // Looked up when the animation calls back, not before it starts, since scrolling reassigns
        // the item objects. If no item shows the index at that moment, the callback is not called.
        for (const auto& ref : grid->listItem)
            if (UIDynamicItem* item = ref.Get(); item && item->DataIndex == index) {
                callback(&item->gameObject());
                return;
            }
    });
}

// Lays out children that already exist instead of pooled items: listItem is not touched, and
// sibling order serves as the data index.
void UIDynamic::SortChild() {
    RectTransform* c = content.Get();
    if (c) {
        c->pivot = {0, 1};
        c->SetAnchors({0, 0}, {1, 1});
    }
    const auto& children = gameObject().Children();
    // The count must be set before UpdateContentSize, which derives the number of lines from it. A
    // child without a RectTransform is not moved but still takes up its cell.
    dataCount = static_cast<int>(children.size());
    UpdateContentSize();
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* rect = children[i]->GetComponent<RectTransform>())
            rect->anchoredPosition = Position(static_cast<int>(i));
}
