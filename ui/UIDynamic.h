#pragma once
// A recycling grid for long scrolling lists. Given a data count, it keeps item objects
// only for the lines in view (viewCount lines from the first visible one), reuses the
// items that scroll out, and asks its owner to fill an item whenever the item is given a
// data index. Items are never destroyed: in use they are named by their data index
// ("00042"), idle they are switched off, parked one cell up-left of the grid and named
// "collectItem".
//
// Set scrollRect, content and goItemPrefab before the first Init. The template should be
// anchored to the content's top-left corner (anchors (0, 1)); its copies get pivot (0, 1),
// so item i sits at Position(i) from that corner.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "ui/UIDynamicItem.h"

class UIDynamicAnim;

class UIDynamic : public platform::BehaviourOf<UIDynamic> {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    // (item object, data index): the item was given data.
    std::function<void(platform::GameObject*, int)> UpdateItem;
    // (item object, data index, item number): run after UpdateItem.
    std::function<void(platform::GameObject*, int, int)> UpdateItem2;
    // (item object, index): the item was taken out of use; the index is always -1.
    std::function<void(platform::GameObject*, int)> CollectItem;

    // Vertical: lines of maxPerLine from left to right, lines going down. Horizontal:
    // columns of maxPerLine from top to bottom, columns going right.
    Arrangement arrangement = Arrangement::Vertical;
    int maxPerLine = 1;
    float cellWidth = 200;
    float cellHeight = 200;
    float widthSpace = 0;
    float hegithSpace = 0;
    int viewCount = 5;  // lines kept populated, from the first visible one

    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::RectTransform> content;
    platform::Ref<platform::GameObject> goItemPrefab;

    int dataCount = 0;
    int curScrollPerLineIndex = -1;  // -1 until the first Init

    UIDynamic() = default;
    // A copy takes the settings and scene references, not the items or the subscription.
    UIDynamic(const UIDynamic& other);
    UIDynamic& operator=(const UIDynamic&) = delete;

    // (Re)populates for dataCount entries; call again whenever the data changes.
    void Init(int dataCount);
    // Moves the view at once so the line of index is centred.
    void JumpToIndex(int index);
    // Scrolls so index is in view; after duration seconds hands the item showing it to
    // callback (if one shows it then).
    void SetIndexInSightSmoothly(int index, float duration,
                                 std::function<void(platform::GameObject*)> callback);
    // The first visible line, from the content's scroll offset.
    int GetCurScrollPerLineIndex() const;
    // Lays the grid object's own children out as a grid of dataCount = their number.
    void SortChild();

    // The scroll range: Vertical max(0, content height - view height); Horizontal
    // min(0, view width - content width).
    float MaxAnchorPos() const { return maxAnchorPos_; }
    const std::vector<platform::Ref<UIDynamicItem>>& useList() const { return listItem; }
    platform::RectTransform* scrollRectTrans();
    // Local position (in content) of data index i; i = -1 is one cell left of the grid.
    platform::Vec2 Position(int index) const;
    // Where idle items wait.
    platform::Vec2 ParkingPosition() const;
    // How many item objects the grid has made so far.
    int CreatedCount() const { return _itemIndex; }
    size_t IdleCount() const { return unUseCount_; }

    // Re-reads the first visible line after the content was moved by code (the scroll
    // view reports its own moves).
    void OnContentMoved() { OnScrollValueChanged({}); }

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    void Subscribe();
    void OnScrollValueChanged(platform::Vec2 value);
    // Content size and MaxAnchorPos for dataCount.
    void UpdateContentSize();
    void Populate(int line, bool forceUpdate);
    void Create(int dataIndex);
    void Collect(size_t listPosition);
    void Fill(UIDynamicItem& item);
    // A copy of the template under content, or nullptr after logging why not.
    platform::GameObject* AddChild();
    bool CheckReferences() const;
    float ViewExtent();
    float LineStep() const;
    float ContentOffset() const;

    // Idle items, first in first out, kept in a ring so reuse never allocates.
    void PushIdle(UIDynamicItem* item);
    UIDynamicItem* PopIdle();

    std::vector<platform::Ref<UIDynamicItem>> listItem;
    std::vector<platform::Ref<UIDynamicItem>> unUseItem;  // ring buffer
    size_t unUseHead_ = 0;
    size_t unUseCount_ = 0;
    platform::Ref<platform::RectTransform> _scrollRectTrans;
    int _itemIndex = 0;
    platform::Ref<UIDynamicAnim> _dynamicAnim;
    float maxAnchorPos_ = 0;
    platform::Ref<platform::ScrollRect> subscribedTo_;
};
