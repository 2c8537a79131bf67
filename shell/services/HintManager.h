#pragma once
// The one-line hint message that any part of the game can feed with a text: a reward
// paid, a withdrawal refused, a service message. The hint panel (HintUI) takes the texts
// once boot has opened it; a text sent before that is dropped without notice.
//
// Kept to this header on purpose: the reward receiver sends hints too, and a header
// keeps that from making the reward library depend on the shell's.
#include <functional>
#include <string>

#include "platform/core/GlobalState.h"

class HintManager {
public:
    // The receiver of every hint; set by HintUI.Init, replacing any earlier one.
    static inline std::function<void(const std::string&)> OnAddHint;
    inline static const platform::GlobalReset OnAddHintReset_{"HintManager::OnAddHint",
                                                              [] { OnAddHint = nullptr; }};

    static void AddHint(const std::string& str) {
        if (OnAddHint) OnAddHint(str);
    }
};
