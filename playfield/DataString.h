#pragma once
// The preference keys of the saved game. The play field uses the same letters.
class DataString {
public:
    static constexpr const char* levelUnlock = "b";
    static constexpr const char* levelPlaying = "e";
    static constexpr const char* scorePlaying = "d";
    static constexpr const char* totalBallPlaying = "f";
    static constexpr const char* maxScorePlaying = "g";
    static constexpr const char* key = "h";
    static constexpr const char* value = "i";
    static constexpr const char* playing = "j";
    static constexpr const char* posXFirstBall = "m";
    static constexpr const char* posYFirstBall = "n";
    static constexpr const char* levelSave = "o";
};
