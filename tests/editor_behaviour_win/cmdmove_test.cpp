// The wait, movement, turn and jump dialogs through the chooser, their real opener:
// the distance-to-speed refusal, the enable rules, each kind's new-command values and
// commands that come without move settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/behaviour/cmdmove.h"
#include "editor/behaviour/cmdmoveresid.h"
#include "editor/controls/combosound.h"
#include "editor/core/cmdmove.h"
#include "model/database_set.h"
#include "tests/editor_behaviour_win/cmdrun.h"

using cmdtest::Checked;
using cmdtest::Enabled;
using cmdtest::RunChooser;
using cmdtest::RunKind;
using cmdtest::RunNew;
using windriver::ChooseItem;
using windriver::Click;
using windriver::Paste;
using windriver::SetCheck;
using windriver::Text;

namespace {

// Caption, a bar, then the message, in the form BoxLog::Record joins them. A refused case must log
// exactly this string and nothing more, so a change to the caption or the wording has to be made
// here too.
const char kRatioBox[] = "エラー|「距離÷速度」を0.10以上、または-0.10以下にして下さい！";

// Gives the command its settings object up front, so a test can read m_pMove after the dialog
// without a null check. The values stay at their defaults, which the tests below rely on: mode 0
// and speed 10.
cEdCommand MoveCommand(int kind) {
  cEdCommand c;
  c.m_cKind = static_cast<int8_t>(kind);
  NewShared(c.m_pMove);
  return c;
}

// The limit applies to the exact quotient of distance in dots and speed, while the dialog shows it
// rounded to two places. The text and the verdict are therefore checked apart, and two cases may
// both read 0.10 with opposite outcomes.
TEST(CmdMoveDialogs, ModeTwoRefusesARatioUnderATenthAndStoresNothing) {
  struct Case {
    int kind;
    const char* distance;
    int unit;
    const char* speed;
    const char* ratio;  // as the dialog shows it
    bool accepted;
  };
  // An HBL unit counts as 16 dots: 1/160 gives 16/160 = 0.10 and passes, 1/161 gives 0.0994 and
  // fails. In dots, 20/-200 is exactly -0.10 and passes, 1/11 is 0.0909 and fails. Speed 0 has no
  // quotient; it shows 0.00 and is refused.
  const std::vector<Case> cases = {
      {CMD_MOVE_STRAIGHT, "5", MOVE_UNIT_HBL, "0", "0.00", false},
      {CMD_MOVE_STRAIGHT, "1", MOVE_UNIT_HBL, "160", "0.10", true},
      {CMD_MOVE_STRAIGHT, "1", MOVE_UNIT_HBL, "161", "0.10", false},  // 0.0994 shows rounded
      {CMD_MOVE_STRAIGHT, "20", MOVE_UNIT_DOT, "-200", "-0.10", true},
      {CMD_MOVE_GROUND, "1", MOVE_UNIT_DOT, "11", "0.09", false},
      {CMD_MOVE_CHARGE, "1", MOVE_UNIT_HBL, "161", "0.10", false},
      {CMD_MOVE_HOMING, "2", MOVE_UNIT_DOT, "20", "0.10", true},
      {CMD_MOVE_AVOID, "1", MOVE_UNIT_DOT, "-11", "-0.09", false},
  };
  for (const Case& c : cases) {
    cmdtest::cBoxes boxes;
    cEdCommand cmd = MoveCommand(c.kind);
    bool stayedOpen = false;
    std::string ratioText;
    const cmdtest::ChooserRun run = RunKind(&cmd, c.kind, [&](HWND h) {
      // The mode comes first because the default mode 0 leaves the distance and unit controls
      // disabled.
      ChooseItem(h, IDC_CMD_TSDMODE, MOVE_SPEED_DISTANCE);
      Paste(h, IDC_CMD_DISTANCE, c.distance);
      ChooseItem(h, IDC_CMD_UNIT, c.unit);
      Paste(h, IDC_CMD_SPEED, c.speed);
      // Read before OK, since an accepted dialog closes and takes its controls with it.
      ratioText = Text(h, IDC_CMD_RATIO);
      Click(h, IDC_OK);
      // A closed dialog may be destroyed already or merely hidden at this point, so both
      // conditions are needed to say that it stayed open.
      stayedOpen = IsWindow(h) && IsWindowVisible(h);
      // A refused dialog is still running. Cancel ends it, which is why those cases expect result
      // 0.
      if (stayedOpen) Click(h, IDC_CANCEL);
    });
    const std::string what = std::to_string(c.kind) + " " + c.distance + "/" + c.speed;
    EXPECT_EQ(ratioText, std::string("距離(dot)÷速度　＝　") + c.ratio + " (※分身は無視)") << what;
    EXPECT_EQ(run.nResult, c.accepted ? 1 : 0) << what;
    EXPECT_EQ(stayedOpen, !c.accepted) << what;
    EXPECT_EQ(boxes.Shown(), c.accepted ? std::vector<std::string>{} : std::vector<std::string>{kRatioBox}) << what;
    // Refused: the mode and values stay as they were.
    EXPECT_EQ(cmd.m_pMove->m_cTimeMode, c.accepted ? MOVE_SPEED_DISTANCE : 0) << what;
    // 10 is the default speed and no case types 10, so a refused value that leaked into the
    // command would show here.
    EXPECT_EQ(cmd.m_pMove->m_sSpeed, c.accepted ? std::stoi(c.speed) : 10) << what;
  }
}

// The quotient matters in mode two alone. In the other two modes speed 0 is no divisor, so OK must
// go through without a box. Mode one disables the speed control, yet the value put into it is
// stored all the same.
TEST(CmdMoveDialogs, ModesZeroAndOneAcceptSpeedZeroAndHideTheRatio) {
  // The braces turn both constants into plain int, so the initializer list has a single element
  // type.
  for (int mode : {int{MOVE_TIME_SPEED}, int{MOVE_TIME_DISTANCE}}) {
    cmdtest::cBoxes boxes;
    cEdCommand cmd = MoveCommand(CMD_MOVE_STRAIGHT);
    // Starts as true, so the test fails if the callback never runs.
    bool ratioShown = true;
    const cmdtest::ChooserRun run = RunKind(&cmd, CMD_MOVE_STRAIGHT, [&](HWND h) {
      ChooseItem(h, IDC_CMD_TSDMODE, mode);
      Paste(h, IDC_CMD_SPEED, "0");
      ratioShown = IsWindowVisible(GetDlgItem(h, IDC_CMD_RATIO)) || IsWindowVisible(GetDlgItem(h, IDC_CMD_RATIONOTE));
      Click(h, IDC_OK);
    });
    EXPECT_EQ(run.nResult, 1) << mode;
    EXPECT_TRUE(boxes.Shown().empty()) << mode;
    EXPECT_FALSE(ratioShown) << mode;
    EXPECT_EQ(cmd.m_pMove->m_sSpeed, 0) << mode;
    EXPECT_EQ(cmd.m_pMove->m_cTimeMode, mode);
  }
}

// A mode names the two quantities the user gives: 0 time and speed, 1 time and distance, 2 speed
// and distance. The third is greyed together with its per-clone field, and the unit follows the
// distance. The five kinds looped over must agree on this.
TEST(CmdMoveDialogs, TimeSpeedDistanceInertiaAndAnimationEnables) {
  for (int kind : {CMD_MOVE_STRAIGHT, CMD_MOVE_GROUND, CMD_MOVE_CHARGE, CMD_MOVE_HOMING, CMD_MOVE_AVOID}) {
    cEdCommand cmd = MoveCommand(kind);
    RunKind(&cmd, kind, [&](HWND h) {
      struct Row {
        int mode;
        bool time, speed, distance;
      };
      for (const Row& r : std::vector<Row>{{0, true, true, false}, {1, true, false, true}, {2, false, true, true}}) {
        ChooseItem(h, IDC_CMD_TSDMODE, r.mode);
        EXPECT_EQ(Enabled(h, IDC_CMD_TIME), r.time) << kind << " " << r.mode;
        EXPECT_EQ(Enabled(h, IDC_CMD_TIMECLONE), r.time) << kind << " " << r.mode;
        EXPECT_EQ(Enabled(h, IDC_CMD_SPEED), r.speed) << kind << " " << r.mode;
        EXPECT_EQ(Enabled(h, IDC_CMD_SPEEDCLONE), r.speed) << kind << " " << r.mode;
        EXPECT_EQ(Enabled(h, IDC_CMD_DISTANCE), r.distance) << kind << " " << r.mode;
        EXPECT_EQ(Enabled(h, IDC_CMD_DISTCLONE), r.distance) << kind << " " << r.mode;
        EXPECT_EQ(Enabled(h, IDC_CMD_UNIT), r.distance) << kind << " " << r.mode;
        EXPECT_EQ(IsWindowVisible(GetDlgItem(h, IDC_CMD_RATIONOTE)) != 0, r.mode == 2) << kind;
      }
      // On first, then off: a rule that enables the dependent fields but forgets to grey them
      // again fails on the second pass.
      for (int on : {BST_CHECKED, BST_UNCHECKED}) {
        SetCheck(h, IDC_CMD_INERTIA, on);
        EXPECT_EQ(Enabled(h, IDC_CMD_MAXSPEED), on == BST_CHECKED) << kind;
        EXPECT_EQ(Enabled(h, IDC_CMD_CORRECTION), on == BST_CHECKED) << kind;
        SetCheck(h, IDC_CMD_NOMOVEANIME, on);
        EXPECT_EQ(Enabled(h, IDC_CMD_ANIME), on == BST_CHECKED) << kind;
      }
      Click(h, IDC_CANCEL);
    });
  }
}

// Choosing a target type that cannot be flipped removes the checks as well as greying the boxes.
// Going back enables the boxes but does not bring the checks back, so a brief visit to another
// type loses both flips.
TEST(CmdMoveDialogs, AnAbsoluteOrScreenTargetClearsTheFlipsAndTheRelativeOneLeavesThemCleared) {
  cEdCommand cmd = MoveCommand(CMD_MOVE_STRAIGHT);
  // Set before the dialog opens, because the target controls are disabled in the default direction
  // mode. Both flips start at 1 so that their clearing can be seen.
  cmd.m_pMove->m_cSettingType = MOVE_DIR_BY_TARGET;
  cmd.m_pMove->m_bMirrorX = 1;
  cmd.m_pMove->m_bMirrorY = 1;
  const cmdtest::ChooserRun run = RunKind(&cmd, CMD_MOVE_STRAIGHT, [&](HWND h) {
    EXPECT_TRUE(Checked(h, IDC_CMD_FLIPX));
    EXPECT_TRUE(Checked(h, IDC_CMD_FLIPY));
    EXPECT_TRUE(Enabled(h, IDC_CMD_FLIPY));
    ChooseItem(h, IDC_CMD_TARGETTYPE, 2);  // "絶対座標"
    EXPECT_FALSE(Checked(h, IDC_CMD_FLIPX));
    EXPECT_FALSE(Checked(h, IDC_CMD_FLIPY));
    EXPECT_FALSE(Enabled(h, IDC_CMD_FLIPX));
    EXPECT_FALSE(Enabled(h, IDC_CMD_FLIPY));
    ChooseItem(h, IDC_CMD_TARGETTYPE, 0);
    EXPECT_TRUE(Enabled(h, IDC_CMD_FLIPX));
    EXPECT_TRUE(Enabled(h, IDC_CMD_FLIPY));
    EXPECT_FALSE(Checked(h, IDC_CMD_FLIPX));
    // Without a target X the offset and its flip are off.
    SetCheck(h, IDC_CMD_TARGETXON, BST_UNCHECKED);
    EXPECT_FALSE(Enabled(h, IDC_CMD_TARGETX));
    EXPECT_FALSE(Enabled(h, IDC_CMD_TARGETXDOT));
    EXPECT_FALSE(Enabled(h, IDC_CMD_FLIPX));
    EXPECT_TRUE(Enabled(h, IDC_CMD_TARGETY));
    Click(h, IDC_OK);
  });
  EXPECT_EQ(run.nResult, 1);
  // The flips went in as 1, so these zeros show that OK writes the cleared boxes back to the
  // command.
  EXPECT_EQ(cmd.m_pMove->m_bMirrorX, 0);
  EXPECT_EQ(cmd.m_pMove->m_bMirrorY, 0);
  EXPECT_EQ(cmd.m_pMove->m_bTargetXOn, 0);
}

// Two conditions must meet before mirroring is greyed: direction mode, and the input direction
// chosen in it.
TEST(CmdMoveDialogs, TheInputDirectionDisablesMirroringOnlyInDirectionMode) {
  cEdCommand cmd = MoveCommand(CMD_MOVE_STRAIGHT);
  RunKind(&cmd, CMD_MOVE_STRAIGHT, [&](HWND h) {
    EXPECT_TRUE(Enabled(h, IDC_CMD_MIRROR));
    EXPECT_FALSE(Enabled(h, IDC_CMD_TARGETTYPE));
    ChooseItem(h, IDC_CMD_DIRECTION, MOVE_DIRECTION_INPUT);
    EXPECT_EQ(Text(h, IDC_CMD_DIRECTION), "入力方向");
    EXPECT_FALSE(Enabled(h, IDC_CMD_MIRROR));
    // The direction list still holds the input direction here. Mirroring comes back because the
    // mode changed, so a rule that looked at the list alone would fail.
    ChooseItem(h, IDC_CMD_DIRMODE, MOVE_DIR_BY_TARGET);
    EXPECT_TRUE(Enabled(h, IDC_CMD_MIRROR));
    EXPECT_FALSE(Enabled(h, IDC_CMD_DIRECTION));
    EXPECT_FALSE(Enabled(h, IDC_CMD_REVERSE));
    EXPECT_TRUE(Enabled(h, IDC_CMD_STOP));
    Click(h, IDC_CANCEL);
  });
}

// Runs the chooser's button and the dialog for a blank command, then compares what the controls
// show with the kind's starting values. A control may appear in both lists of a case, since a
// greyed field still shows its value.
TEST(CmdMoveDialogs, ANewCommandOpensWithItsKindsValues) {
  struct Shown {
    WORD id;
    std::string text;  // "" for a check box that is checked
  };
  struct Case {
    int kind;
    std::vector<Shown> shown;
    std::vector<WORD> disabled;
  };
  // For the straight move, the maximum speed reads 200 but is greyed because inertia is off, and
  // the distance is greyed by mode 0. The circle opens in its speed mode, so its time is greyed.
  // The jump opens with its height as the one enabled limit.
  const std::vector<Case> cases = {
      {CMD_WAIT, {{IDC_CMD_TIME, "1"}, {IDC_CMD_TIMECLONE, "0"}}, {}},
      {CMD_MOVE_STRAIGHT,
       {{IDC_CMD_TIME, "1"},
        {IDC_CMD_SPEED, "10"},
        {IDC_CMD_MAXSPEED, "200"},
        {IDC_CMD_CORRECTION, "1.0"},
        {IDC_CMD_TARGETXON, ""},
        {IDC_CMD_TARGETYON, ""},
        {IDC_CMD_STOP, ""},
        {IDC_CMD_FLIPX, ""},
        {IDC_CMD_REVERSE, ""},
        {IDC_CMD_MIRROR, ""},
        {IDC_CMD_TSDMODE, "時間と速度を指定"},
        {IDC_CMD_ANIME, "なし"}},
       {IDC_CMD_DISTANCE, IDC_CMD_MAXSPEED, IDC_CMD_ANIME}},
      {CMD_MOVE_CIRCLE,
       {{IDC_CMD_TSDMODE, "速度を指定"},
        {IDC_CMD_SPEED, "20"},
        {IDC_CMD_START, "0"},
        {IDC_CMD_END, "360"},
        {IDC_CMD_RADIUS, "6"}},
       {IDC_CMD_TIME, IDC_CMD_TIMECLONE}},
      {CMD_MOVE_HOMING, {{IDC_CMD_INACCURACY, "0"}, {IDC_CMD_MAXSPEED, "200"}, {IDC_CMD_TIME, "1"}}, {}},
      {CMD_MOVE_STOP, {{IDC_CMD_TIME, "1"}}, {}},
      {CMD_TURN, {{IDC_CMD_TIME, "1"}, {IDC_CMD_FACING, "最後にブロックが当たった方の逆を向く"}, {IDC_CMD_SOUND, "なし"}}, {}},
      {CMD_JUMP,
       {{IDC_CMD_JUMPTYPE, "高さがキーで調節できない"},
        {IDC_CMD_HIGHSPEED, "100"},
        {IDC_CMD_HIGHHEIGHT, "7"},
        {IDC_CMD_LOWSPEED, "0"},
        {IDC_CMD_LOWHEIGHT, "4"},
        {IDC_CMD_OFFSCREEN, ""}},
       {IDC_CMD_HIGHSPEED, IDC_CMD_LOWSPEED, IDC_CMD_LOWHEIGHT}},
  };
  for (const Case& c : cases) {
    cEdCommand cmd;
    const cmdtest::ChooserRun run = RunNew(&cmd, c.kind, [&](HWND h) {
      for (const Shown& s : c.shown) {
        if (s.text.empty())
          EXPECT_TRUE(Checked(h, s.id)) << c.kind << " " << s.id;
        else
          EXPECT_EQ(Text(h, s.id), s.text) << c.kind << " " << s.id;
      }
      for (WORD id : c.disabled) EXPECT_FALSE(Enabled(h, id)) << c.kind << " " << id;
      Click(h, IDC_OK);
    });
    EXPECT_EQ(run.nResult, 1) << c.kind;
    // Holds for the circle too, whose time field is greyed, and for the jump, whose table row
    // lists no time control.
    EXPECT_EQ(cmd.m_sTime, 1) << c.kind;
  }
}

// The group boxes' captions of a dialog, in the template's order.
std::vector<std::string> GroupCaptions(HWND h) {
  std::vector<std::string> out;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // Sixteen bytes are enough: a longer class name is cut short and cannot equal "Button".
    char cls[16] = "", text[64] = "";
    GetClassNameA(c, cls, sizeof cls);
    // A group box is a Button window told apart by its type bits. The types are numbers and not
    // separate flags, so the style has to be masked and compared whole; a plain bit test would
    // also match other button types.
    if (lstrcmpiA(cls, "Button") || (GetWindowLongPtrA(c, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) continue;
    GetWindowTextA(c, text, sizeof text);
    out.push_back(text);
  }
  return out;
}

// The two dialogs word the same group differently, 速度 in the straight move and 速さ in the ground
// move, and the ground move has no direction group. Comparing the full list also catches a
// missing, extra or reordered box.
TEST(CmdMoveDialogs, TheTimeGroupsAreCaptionedAsEachDialogHasIt) {
  const struct {
    int kind;
    std::vector<std::string> groups;
  } cases[] = {
      {CMD_MOVE_STRAIGHT, {"移動方向", "時間・速度・距離", "慣性", "その他"}},
      {CMD_MOVE_GROUND, {"時間・速さ・距離", "慣性", "その他"}},
  };
  for (const auto& c : cases) {
    cEdCommand cmd;
    std::vector<std::string> groups;
    RunNew(&cmd, c.kind, [&](HWND h) {
      groups = GroupCaptions(h);
      Click(h, IDC_CANCEL);
    });
    EXPECT_EQ(groups, c.groups) << c.kind;
  }
}

// The jump's five values are type, high speed, high height, low speed and low height, hence 0,
// 100, 7, 0, 4. Its parallel flag and time are set as well, without any input from the user.
TEST(CmdMoveDialogs, NewCommandsStoreTheValuesTheirDialogsNeverShow) {
  cEdCommand jump;
  RunNew(&jump, CMD_JUMP, [](HWND h) { Click(h, IDC_OK); });
  EXPECT_EQ(jump.m_bParallel, 1);
  EXPECT_EQ(jump.m_sTime, 1);
  EXPECT_EQ(std::vector<int32_t>(jump.m_vParams.begin(), jump.m_vParams.end()), std::vector<int32_t>({0, 100, 7, 0, 4}));
  cEdCommand still;
  RunNew(&still, CMD_MOVE_STOP, [](HWND h) { Click(h, IDC_OK); });
  // Stops the test here if the pointer is null, as the next line dereferences it.
  ASSERT_NE(still.m_pMove, nullptr);
  EXPECT_TRUE(*still.m_pMove == cEdMove());
}

// The commands are left without a settings object on purpose, unlike those from MoveCommand. Since
// the command counts as existing, it gets the plain defaults: the circle shows speed 10 here, not
// the 20 a new circle opens with.
TEST(CmdMoveDialogs, ACommandWithoutMoveSettingsGetsDefaultOnesBeforeItsControlsAreBound) {
  // Relies on the move kinds being numbered without gaps from the straight move to the stop.
  for (int kind = CMD_MOVE_STRAIGHT; kind <= CMD_MOVE_STOP; ++kind) {
    cEdCommand cmd;
    // Differs from the 1 a new command gets, so a dialog that wrongly applied the new-command
    // values would be noticed.
    cmd.m_sTime = 3;
    std::string speed;
    const cmdtest::ChooserRun run = RunKind(&cmd, kind, [&](HWND h) {
      if (kind != CMD_MOVE_STOP) speed = Text(h, IDC_CMD_SPEED);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(run.nResult, 1) << kind;
    ASSERT_NE(cmd.m_pMove, nullptr) << kind;
    if (kind != CMD_MOVE_STOP) {
      EXPECT_EQ(speed, "10") << kind;
    }
    EXPECT_EQ(cmd.m_sTime, 3) << "an existing command keeps its values";
  }
  // A kind-0 command given its kind by the chooser is treated as existing too.
  cEdCommand zero;
  // bNew is 0, but kind 0 has no dialog to go straight to, so the chooser is shown and its button
  // supplies the kind.
  const cmdtest::ChooserRun run = RunChooser(
      &zero, 0, CMD_MOVE_CHARGE, [](HWND h) { Click(h, static_cast<WORD>(CmdButtonId(CMD_MOVE_CHARGE))); },
      [](HWND h) { Click(h, IDC_OK); });
  EXPECT_TRUE(run.bChooserShown);
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(zero.m_cKind, CMD_MOVE_CHARGE);
  EXPECT_NE(zero.m_pMove, nullptr);
}

// Greyed limits are stored as they stand and not reset to zero. From 1, 150, 9, 30, 2 the user
// ends with type 0 and height 12, which gives 0, 150, 12, 30, 2.
TEST(CmdMoveDialogs, AJumpKeepsItsDisabledLimitsAndTheInertiaTypeEnablesThem) {
  cEdCommand cmd;
  cmd.m_vParams.assign({1, 150, 9, 30, 2});
  const cmdtest::ChooserRun run = RunKind(&cmd, CMD_JUMP, [&](HWND h) {
    EXPECT_TRUE(Enabled(h, IDC_CMD_HIGHHEIGHT));
    for (WORD id : {IDC_CMD_HIGHSPEED, IDC_CMD_LOWSPEED, IDC_CMD_LOWHEIGHT}) EXPECT_FALSE(Enabled(h, id)) << id;
    ChooseItem(h, IDC_CMD_JUMPTYPE, 2);
    for (WORD id : {IDC_CMD_HIGHSPEED, IDC_CMD_LOWSPEED, IDC_CMD_LOWHEIGHT}) EXPECT_TRUE(Enabled(h, id)) << id;
    ChooseItem(h, IDC_CMD_JUMPTYPE, 0);
    Paste(h, IDC_CMD_HIGHHEIGHT, "12");
    Click(h, IDC_OK);
  });
  EXPECT_EQ(run.nResult, 1);
  EXPECT_EQ(std::vector<int32_t>(cmd.m_vParams.begin(), cmd.m_vParams.end()), std::vector<int32_t>({0, 150, 12, 30, 2}));
}

// The log lives in a function because the preview player is a plain function with no argument for
// test state. It outlasts a single run, so a test must clear it first.
std::vector<std::string>& PlayedSounds() {
  static std::vector<std::string> played;
  return played;
}
// Takes the place of the real player. The path is copied into a string at once, so the log does
// not depend on the caller's buffer.
int RecordMoveSound(HWND, char* lpPath) {
  PlayedSounds().push_back(lpPath);
  return 1;
}

TEST(CmdMoveDialogs, ChoosingASoundPlaysItAtOnceAndNonePlaysNothing) {
  // The sound table is global and is put back by the last line of the test. Use EXPECT and not
  // ASSERT in between, because an early return would leave these sounds to later tests.
  const cCheckedVector<cEdSound> kept = Database.m_vSound;
  // Entry 0 is left unnamed: the list shows it as なし, and the sounds proper start at 1.
  Database.m_vSound.Reset(3);
  Database.m_vSound.At(1).m_strName.Set("ピッ");
  Database.m_vSound.At(1).m_strFile.Set("sound\\a.wav");
  Database.m_vSound.At(2).m_strName.Set("ポン");
  Database.m_vSound.At(2).m_strFile.Set("sound\\b.wav");
  testing_support::cScopedHook<SOUNDPREVIEWPLAYER> player(SetSoundPreviewPlayer, RecordMoveSound);
  for (int kind : {CMD_TURN, CMD_JUMP}) {
    PlayedSounds().clear();
    cEdCommand cmd;
    std::vector<std::string> afterNone, afterSecond;
    const cmdtest::ChooserRun run = RunKind(&cmd, kind, [&](HWND h) {
      EXPECT_EQ(cmdtest::ComboRows(h, IDC_CMD_SOUND), std::vector<std::string>({"なし", "01 ピッ", "02 ポン"}));
      ChooseItem(h, IDC_CMD_SOUND, 2);
      // A copy, not a reference, because the log keeps growing: the later choice of row 1 adds
      // another path after both snapshots.
      afterSecond = PlayedSounds();
      ChooseItem(h, IDC_CMD_SOUND, 0);
      afterNone = PlayedSounds();
      ChooseItem(h, IDC_CMD_SOUND, 1);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(afterSecond, std::vector<std::string>({"sound\\b.wav"})) << kind;
    // Equal snapshots mean that choosing なし added no entry to the log.
    EXPECT_EQ(afterNone, afterSecond) << kind;
    EXPECT_EQ(run.nResult, 1);
    EXPECT_EQ(cmd.m_sSound, 1) << kind;
  }
  Database.m_vSound = kept;
}

// Out-of-range homing values are corrected silently, 25 to 10 and -3 to 0, while the circle's
// speed 0 is kept. One box log covers both dialogs, so the final check shows that neither
// complained.
TEST(CmdMoveDialogs, TheCircleTakesAnyStepAndTheHomingInaccuracyStaysWithinZeroToTen) {
  cmdtest::cBoxes boxes;
  cEdCommand circle = MoveCommand(CMD_MOVE_CIRCLE);
  const cmdtest::ChooserRun c = RunKind(&circle, CMD_MOVE_CIRCLE, [](HWND h) {
    EXPECT_FALSE(Enabled(h, IDC_CMD_SPEED));  // mode "時間を指定"
    // Mode 1 means something else here than in the straight move: the circle takes its speed and
    // greys the time, where the straight move takes time and distance and greys the speed.
    ChooseItem(h, IDC_CMD_TSDMODE, 1);
    EXPECT_FALSE(Enabled(h, IDC_CMD_TIME));
    Paste(h, IDC_CMD_SPEED, "0");
    Click(h, IDC_OK);
  });
  EXPECT_EQ(c.nResult, 1);
  EXPECT_EQ(circle.m_pMove->m_sSpeed, 0);
  EXPECT_EQ(circle.m_pMove->m_cTimeMode, 1);
  cEdCommand homing = MoveCommand(CMD_MOVE_HOMING);
  RunKind(&homing, CMD_MOVE_HOMING, [](HWND h) {
    Paste(h, IDC_CMD_INACCURACY, "25");
    Paste(h, IDC_CMD_INACCURACYCLONE, "-3");
    Click(h, IDC_OK);
  });
  // The homing move keeps its inaccuracy in the radius fields of the shared settings object.
  EXPECT_EQ(homing.m_pMove->m_sRadius, 10);
  EXPECT_EQ(homing.m_pMove->m_sRadiusPerClone, 0);
  EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
