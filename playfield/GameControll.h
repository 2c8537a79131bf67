#pragma once
// The play scene's controller: level data and board layout, the turn cycle and the volley,
// score and stars, aiming by touch and by slider, the end of turn and board advance, the
// saved game, and the props' turn bookkeeping. Play's own pieces, balls and screens reach it
// through `instane`; the folders above play never include this header: they read it, ask
// it and listen to it through `GameControllView` (playfield/GameControllView.h).
//
// Implementation, by job:
//   GameControll.cpp         creation, scene start, level set-up and resume, events, panels
//   GameControllLevel.cpp    level text parsing, board positions, placing pieces, max score
//   GameControllTurn.cpp     volley, speed-up timers, come-back, scoring, stars, progress bar
//   GameControllAim.cpp      touch and slider aiming, the aim line
//   GameControllEndTurn.cpp  end of turn, board scan, brick check, board advance, push-up
//   GameControllSave.cpp     saved game keys and board texts, quit check
//   GameControllProps.cpp    prop buttons, prop countdown, extra balls, revive completion
//
// Level lists: `keysDim` and `valuesDim` are the lists every piece writes its state into,
// by its entry index `stt`; `keys` and `values` are the same lists seen from the
// controller. Pieces must check `stt` against the list size before writing.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/physics/RaycastHit2D.h"
#include "playfield/shared/GameControllEvents.h"

namespace platform {
class BoxCollider2D;
class Collider;
class LineRenderer;
class PhysicsMaterial2D;
class Slider;
class Text;
class TextMesh;
class UiImage;
}  // namespace platform

class GameControll : public platform::BehaviourOf<GameControll>, public GameControllEvents {
public:
    // ---- Shared state (static) ----

    // The controller of the current play scene; reads empty once its scene is gone.
    inline static platform::Ref<GameControll> instane;
    inline static const platform::GlobalReset instaneReset_{"GameControll::instane",
                                                            [] { instane = nullptr; }};
    inline static int32_t totalBall = 0;
    inline static const platform::GlobalReset totalBallReset_{"GameControll::totalBall",
                                                              [] { totalBall = 0; }};
    // Level being played, from 1; 0 means none was chosen.
    inline static int32_t levelPlaying = 0;
    inline static const platform::GlobalReset levelPlayingReset_{"GameControll::levelPlaying",
                                                                 [] { levelPlaying = 0; }};
    // Start balls per level (index level - 1), and the level lists of the board.
    inline static std::vector<int32_t> startBalls;
    inline static const platform::GlobalReset startBallsReset_{"GameControll::startBalls",
                                                               [] { startBalls.clear(); }};
    inline static std::vector<int32_t> keysDim;
    inline static const platform::GlobalReset keysDimReset_{"GameControll::keysDim", [] { keysDim.clear(); }};
    inline static std::vector<int32_t> valuesDim;
    inline static const platform::GlobalReset valuesDimReset_{"GameControll::valuesDim",
                                                              [] { valuesDim.clear(); }};

    // The ball-count labels' animator state that swells them when the extra balls come.
    static constexpr const char* kPulseState = "pulse";
    // A ball-count label stands this far beside its ball image; past kBallCountFlipX (near
    // the right wall) it moves to the ball's left.
    static constexpr float kBallCountGap = 0.2f;
    static constexpr float kBallCountFlipX = 3.6f;

    enum class PlacementIntersAds { BEFORE = 0, AFTER = 1 };

    // ---- Scene references (set by the scene builder) ----
    platform::Ref<platform::GameObject> tutorial;
    platform::Ref<platform::GameObject> panelContinue;
    platform::Ref<platform::GameObject> ballDim;
    platform::Ref<platform::GameObject> x2;
    platform::Ref<platform::GameObject> dangreous;
    platform::Ref<platform::Text> txtScore;
    std::shared_ptr<platform::PhysicsMaterial2D> phyMaterial;
    // The three star marks along the progress bar, each with its star widget.
    platform::Ref<platform::GameObject> effectStar1;
    platform::Ref<platform::GameObject> effectStar2;
    platform::Ref<platform::GameObject> effectStar3;
    platform::Ref<platform::UiImage> imgRunStar;
    platform::Ref<platform::GameObject> panelEndgame;
    platform::Ref<platform::BoxCollider2D> boxCheckAll;
    platform::Ref<platform::Text> txtStage;
    platform::Ref<platform::GameObject> groupShootBall;
    platform::Ref<platform::GameObject> groupBallComeBack;
    platform::Ref<platform::GameObject> panelPause;  // the pause panel is opened by name instead
    platform::Ref<platform::GameObject> reviveBoomObj;
    float Xspace = 0.05f;
    float Yspace = 0.05f;
    float Xstart = 4.2f;
    float Ystart = -3.7f;
    platform::Ref<platform::LineRenderer> lineRenderer1;
    platform::Ref<platform::LineRenderer> lineRenderer2;
    uint32_t layerWall = 0;
    platform::Ref<platform::GameObject> ballImageStart;
    platform::Ref<platform::GameObject> ballImageEnd;
    platform::Ref<platform::TextMesh> txtSllBallStart;
    platform::Ref<platform::TextMesh> txtSllBallEnd;
    platform::Ref<platform::GameObject> ballImageStartEffect;
    platform::Ref<platform::GameObject> ballImageEndEffect;

    // ---- State (the ball writes the volley's counters; the level end and the view read) ----
    platform::Vec2 posBallFirst;
    bool endTurn = false;
    platform::Ref<platform::Slider> slider;
    int32_t score = 0;
    int32_t star = 0;
    bool ballEnd = false;
    bool shotBall = false;
    int32_t ballShooted = 0;

    GameControll() = default;
    GameControll(const GameControll& other);
    GameControll& operator=(const GameControll&) = delete;

    // ---- Lifecycle ----
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnApplicationQuit() override;
    void DeclareRefs(platform::RefList& refs) override;

    // ---- Level data and board layout ----
    void LoadDataMap();
    void LoadDataMapPlaying();
    void GetDataKeys();
    void GetDataValues();
    void GetPositionSpawnItem();
    void SpawnItemFirst();
    void CalculateMaxScore();
    int32_t mMaxScore() const { return maxScore; }

    // ---- Turn cycle, score and stars ----
    void StartPlay();
    void PlayStartEffect();
    void SetPosBallFirst(platform::Vec2 pos);
    void SetTextBall();
    void SetBallText();
    void CalculateScore();
    void BallCollision(platform::Vec3 pos);
    void OpenRedpacketBoxUI();
    void ButtonBallComeBack();
    void ButtonPause();
    void SetStar(bool isRecovery);

    // ---- Aiming ----
    void PointerDown();
    void PointerDrag();
    void PointerUp();
    void PointerExit();
    void OnPointerDown();
    void ShootBallBySlider();
    void OnPointerUp();

    // ---- End of turn and board advance ----
    void EndTurn();
    void CheckKeys();
    platform::Routine ObjectMoveUp();

    // ---- Saved game ----
    void SaveGame();
    void LoadGame();

    // ---- Props and revive ----
    void IncFire();
    void ReviveBomb();
    void IncBallNum();
    void InitPropInfo();
    void ChangePropCount();
    void ChangeFireEvent();
    void ChangeBallNumEvent();
    void eventAwardVideoCallBack(const std::string& id);
    void FinishAds();
    void SkipAds();

    // The "play" section of the state snapshot: the live controller's turn, score and
    // level state; null while there is no controller.
    static nlohmann::json StateSection();

    // ---- Rules shared with tests ----
    // One list of a level text: the integer tokens between commas, last token first;
    // tokens that are not integers are dropped. nonZero, if given, counts the non-zero ones.
    static std::vector<int32_t> ParseLevelList(std::string_view text, int32_t* nonZero = nullptr);
    // The start-ball table, one integer per line. False (after one log line) at the first
    // line that is not an integer; the lines before it are kept. A final empty line is the
    // end of the text, not an entry.
    static bool ParseStartBalls(std::string_view text, std::vector<int32_t>& out);
    static int32_t MaxScoreFor(int32_t level, int32_t bricks);
    // The second star's score: maxScore x 0.7 in single precision, truncated.
    static int32_t SecondStarScore(int32_t maxScore);
    // Where the star bar's three marks stand, as fractions of its length.
    static constexpr float kStarMarkAt[3] = {0.1f, 0.7f, 1.0f};
    // The bar's fill for a score: each star's score lies on its mark, and the fill runs
    // straight between two marks, so a star lights exactly when the fill reaches it.
    static float StarBarFill(int32_t score, int32_t maxScore);
    // The saved board texts of the lists from entry 9 x moveNext up.
    static void BuildSaveTexts(const std::vector<int32_t>& keyList, const std::vector<int32_t>& valueList,
                               int32_t moveNext, std::string& keyText, std::string& valueText);

    // ---- Saved game and resume: checks before a resume ----
    // Why these saved board texts cannot be resumed (a token that is not a number, lists
    // of different lengths, an empty text), or an empty text when they can.
    static std::string CheckSavedBoard(std::string_view keyText, std::string_view valueText);
    // The same for the whole saved game in the store: also a missing board text or a ball
    // count below one (a volley of no balls would never end its turn).
    static std::string SavedGameDamage();

private:
    // Play's own tests set this state up and read it back (tests/playfield).
    friend struct GameControllProbe;

    // Turn, aim, level-data and save state that only the controller reads.
    inline static bool firstLoaded = false;
    inline static const platform::GlobalReset firstLoadedReset_{"GameControll::firstLoaded",
                                                                [] { firstLoaded = false; }};
    inline static bool finishAdsVideo = false;  // kept for the revive flow; nothing reads it
    inline static const platform::GlobalReset finishAdsVideoReset_{"GameControll::finishAdsVideo",
                                                                   [] { finishAdsVideo = false; }};
    std::vector<std::string> valueData = std::vector<std::string>(2);  // the level's two list texts
    int32_t totalBallNow = 0;
    platform::Vec2 direction;
    int32_t baseScore = 10;
    std::vector<platform::Collider*> hits;     // last board scan; valid only until the next step
    platform::Ref<platform::GameObject> item;  // unused
    std::vector<int32_t>& keys = keysDim;
    std::vector<int32_t>& values = valuesDim;
    std::vector<platform::Vec2> posSpawnItem;
    platform::Vec2 posHand;
    platform::Vec2 direction2;
    platform::Vec2 directionOut;
    platform::Vec2 endLine;
    platform::Vec2 vectorUnit;
    bool down = false;
    int32_t loaded = 0;
    bool shootBySlider = false;
    platform::Vec2 posSpawnBall;
    // The pool holder "ObjectPooling"; moving its transform moves the whole board.
    platform::Ref<platform::GameObject> ObjectPooling;
    int32_t maxScore = 0;
    int32_t totalBricks = 0;
    float ratioScore = 0;
    platform::Ref<platform::GameObject> mBoxUI;  // unused by the controller
    float previousTime = 0;
    // Aim rays; empty when the ray met nothing (its point then reads as (0, 0)).
    std::optional<platform::RaycastHit2D> pointDim;
    std::optional<platform::RaycastHit2D> pointDim2;
    bool checkKey = false;
    int32_t slMoveNext = 0;
    std::string strKey;
    std::string strValue;
    float setFillAmountOneStar = 0;
    // Marks lit on the bar; a mark lights when the fill reaches it, after its star came.
    int32_t starMarksLit = 0;

    // Saved game and resume: a save that cannot be resumed gives way to a fresh start of
    // its level, keeping the unlocked level and the stars.
    void StartAfreshFromDamagedSave(const std::string& damage);

    // Turn cycle.
    void StartVolley();
    platform::Routine ShootBall();
    platform::Routine Duplicated();
    platform::Routine Duplicated2();
    // Switches the speed-up indicator on, reading "x" and the factor.
    void ShowSpeedUp(int32_t factor);
    platform::Routine RunLineStar();
    // Scene start and level set-up.
    void DecideStart();
    bool SetUpLevel();
    void FinishStart();
    bool LoadStartBalls();
    void ShowBallImageAtStart();
    void ShowStartBall();
    bool FireActive() const;
    // Level data.
    bool ParseValueData();
    void PlaceEntry(int32_t entry, int32_t cell);
    // Aiming.
    void RefreshAimLine(platform::Vec2 d);
    platform::Vec2 TouchWorldPosition() const;
    void ReadyBallImages();
    void PlaceBallImage(const platform::Ref<platform::GameObject>& image,
                        const platform::Ref<platform::TextMesh>& count, platform::Vec2 at);
    // End of turn.
    platform::Routine EndTurnWait();
    platform::Routine BoardAdvance();
    bool BoardScan();
    void LevelWon();
    // The surprise reward offered at a turn that does not end the level.
    void GetSurprisReward();
    bool BoardClearedAndNoBricks();
    // The level's best stars, raised to `star` (never lowered).
    void StoreBestStars();
    // Props.
    void UsedFire();
    void UsedReviveBomb();
    void UsedIncBall();
    void ChangeIncBallNum();
    void ChangeDecBallNum();
    // Star marks: through each mark's star widget.
    void StarMarkReset(platform::GameObject* mark);
    void StarMarkWin(platform::GameObject* mark);
    void StarMarkSetScore(platform::GameObject* mark, int32_t value);
    void SetProgressFill(float fill);
    // Lights the marks the fill has reached, up to the stars earned.
    void LightReachedStarMarks();
    float ProgressFill() const;

    bool levelReady_ = false;  // the level set up; false after a data error
    // previousTime as the engine has it: the single-precision field loses the last step's
    // exact time as the play time grows.
    double previousTimeExact_ = 0;
};
