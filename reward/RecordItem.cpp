/*
 * Fills one row of the withdrawal records; each widget is optional, and an unset one leaves the
 * others unaffected.
 */
#include "reward/RecordItem.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "reward/MoneyText.h"

namespace {

// Replaces the first "{0}" only: "+{0}元" with "50" gives "+50元". A format without the mark comes
// back unchanged, so the amount is not shown.
std::string Format(const std::string& format, const std::string& value) {
    const size_t at = format.find("{0}");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 3);
}

}  // namespace

void RecordItem::InitItem(const WithdrawRecordData& data) {
    _data = data;
    if (amount) amount->text = Format(amountFormat, MoneyText::Plain(data.amount));
    if (msg) msg->text = data.info;
    if (date) {
        std::string text = data.date;
        // Works on a copy, so _data keeps the date as it was received. Each space becomes a line
        // break.
        std::replace(text.begin(), text.end(), ' ', '\n');
        date->text = text;
    }
    if (Status_1) Status_1->SetActive(data.status == 1);
    if (Status_6) Status_6->SetActive(data.status == 6);
    // The complement of the two tests above, so no status value leaves a row with two marks or
    // none.
    if (Status_2) Status_2->SetActive(data.status != 1 && data.status != 6);
}

void RecordItem::DeclareRefs(platform::RefList& refs) {
    refs(date);
    refs(amount);
    refs(msg);
    refs(Status_1);
    refs(Status_2);
    refs(Status_6);
}
