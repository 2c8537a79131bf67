#pragma once
// The pause panel's sound switch, shared by both sound toggles (pause panel and menu
// settings). On at every start of the program and never saved.
//
// Only the static lives here for now; the pause panel itself joins it later.
class SettingPause {
public:
    static inline bool sound = true;
};
