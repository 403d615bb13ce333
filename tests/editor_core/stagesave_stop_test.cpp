// A stage save stopped (a crash, a power cut) or refused at each step of the file layer,
// and the editor's start after it, itself stopped or refused at each step of its rescue
// from data\work\: the next start finds the stage whole, old or new, and opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/paths.h"
#include "common/safewrite.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/core/stagesave.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using testing_support::FileStepScript;
using testing_support::InTempFolder;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::RanToItsEnd;
using testing_support::WriteFile;

namespace stagesave_stop_test {

const char kStage[] = "data\\stg4\\s.stg4_543";
const char kOther[] = "data\\stg4\\q.stg4_543";  // the open stage of a "save as"
const char kCopy[] = "data\\work\\stg4\\s.stg4_543.copy";
const char kSlot[] = "data\\stg4\\s.stg4_543.saving";  // the save's own folder

std::string Host(const char* lpPath) { return HostPath(lpPath); }
std::string Bytes(const char* lpPath) { return fs::exists(Host(lpPath)) ? ReadFile(Host(lpPath)) : "(none)"; }

// Stages told apart by their name, with a player each and different sizes on the disk.
void MakeStage(cEdStage& st, const char* lpName, int nCells) {
  st.Init();
  st.SetSize(32, 32, 0, 0);
  st.m_strName.Set(lpName);
  st.m_vCharas[st.CellIndex(2, 2)].m_sGraphic = 1;
  st.m_vCharas[st.CellIndex(2, 2)].m_cControl = 0;
  for (int i = 0; i < nCells; ++i) st.m_vBlocks[st.CellIndex(i % 32, 5 + i / 32)].m_sGraphic = 3;
}
std::string StageBytes(const char* lpName, int nCells) {
  cEdStage st;
  MakeStage(st, lpName, nCells);
  testing_support::TempDir scratch;
  EXPECT_TRUE(st.Save(scratch.File("s").c_str()));
  return ReadFile(scratch.File("s"));
}

// The writer with its bytes as a step of the script: half of them are on the disk when
// the step comes, so a stop there leaves the file cut and a refusal fails the write.
int WriterWithAStep(cFieldRecord& rec, const char* lpPath) {
  if (!rec.Save(lpPath)) return 0;
  const std::string host = HostPath(lpPath);
  const std::string all = ReadFile(host);
  WriteFile(host, all.substr(0, all.size() / 2));
  if (FileStepScript::Step("write " + host)) return 0;
  WriteFile(host, all);
  return 1;
}

class WriterScope {
 public:
  WriterScope() : m_old(SetStageFileWriter(WriterWithAStep)) {}
  ~WriterScope() { SetStageFileWriter(m_old); }

 private:
  STAGEFILEWRITER m_old;
};

class SaveAsUI : public cStageFileUI {
 public:
  int OpenFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int SaveFileDialog(std::string& path, const FILEDIALOGSPEC&) override {
    path = kStage;
    return 1;
  }
  int ReadStage(const char*) override { return 0; }
};

class NoUndo : public cProjectServices {
 public:
  void AllocUndoHistory() override {}
};

// The editor's next start on the remembered stage: the name of the stage it opened, or
// "" when it opened none.
std::string Start(const char* lpRemembered) {
  GetCurrentStage().Init();
  SetNoStage();
  NoUndo services;
  if (!LoadStartStage(services, lpRemembered)) return "";
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), lpRemembered);
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  return GetCurrentStage().m_strName.GetStr();
}

struct SaveScene {
  const char* lpWhat;
  int bOverwrite;   // 1: the open stage over its file; 0: "save as", the dialog answering kStage
  bool bExisting;   // kStage holds the old stage before the save
};
const SaveScene kScenes[] = {
    {"the open stage saved over its file", 1, true},
    {"saved as a new name", 0, false},
    {"saved as the name of another stage", 0, true},
};

class StageSaveStop : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old = StageBytes("old", 40);
    m_new = StageBytes("new", 300);
    m_other = StageBytes("other", 10);
  }
  void TearDown() override {
    GetCurrentStage().Init();
    SetNoStage();
  }
  // The project before the save: the old stage (and the one open for a "save as"), the
  // new stage open and modified.
  void Lay(const SaveScene& s) const {
    fs::remove_all("data");
    ASSERT_TRUE(MakeFolder("data\\stg4"));
    ASSERT_TRUE(MakeFolder("data\\work"));
    if (s.bExisting) WriteFile(Host(kStage), m_old);
    if (!s.bOverwrite) WriteFile(Host(kOther), m_other);
    MakeStage(GetCurrentStage(), "new", 300);
    SetStageFile(Remembered(s), 0);
    GetEditState().bStageModified = 1;
  }
  // What the editor's configuration names until the run ends: the stage open before the save.
  static const char* Remembered(const SaveScene& s) { return s.bOverwrite ? kStage : kOther; }
  static int Save(const SaveScene& s) {
    SaveAsUI ui;
    return SaveStage(s.bOverwrite, ui);
  }
  // The stage as the next start finds it: kStage holds the old or the new stage whole
  // (nothing when it had none), and the editor opens it. 1 when it is the new one.
  bool ExpectWhole(const SaveScene& s) const {
    const std::string opened = Start(kStage);
    const std::string old = s.bExisting ? m_old : "(none)";
    const bool bNew = Bytes(kStage) == m_new;
    EXPECT_TRUE(bNew || Bytes(kStage) == old) << "neither the whole old stage nor the whole new one";
    EXPECT_EQ(opened, bNew ? "new" : s.bExisting ? "old" : "");
    if (!s.bOverwrite) {
      EXPECT_EQ(Start(kOther), "other");
    }
    // The game reads the newest numbered file: it finds this one, whole.
    cString found;
    EXPECT_EQ(FindNumberedFile(found, kStage, STAGE_EXTENSION), bNew || s.bExisting ? 1 : 0);
    if (fs::exists(Host(kStage))) {
      EXPECT_EQ(CheckStageEnd(kStage), STAGE_END_WHOLE);
    }
    return bNew;
  }

  // The steps of the scene's save when nothing stops or refuses it.
  std::vector<std::string> StepsOfAWholeSave(const SaveScene& s) {
    Lay(s);
    FileStepScript script;
    if (Save(s) != 1) {
      ADD_FAILURE() << "the save did not run to its end";
      return {};
    }
    return script.Steps();
  }

  InTempFolder m_dir;
  ReportCapture m_rc;
  WriterScope m_writer;
  std::string m_old, m_new, m_other;
};

// The save stopped before each of its steps, and the next start stopped before each of
// its own, each by a crash or by a power cut that loses what was not on the disk (the
// save's power cut also after it ran to its end): a start that runs to its end then opens
// the whole old or the whole new stage.
TEST_F(StageSaveStop, ASaveStoppedAtAnyStepLeavesTheStageWholeForTheNextStart) {
  for (const bool bPowerCut : {false, true})
  for (const SaveScene& s : kScenes) {
    if (bPowerCut && !testing_support::kPowerCutPlayed) continue;
    SCOPED_TRACE(std::string(s.lpWhat) + (bPowerCut ? ", power cut" : ", crash"));
    const std::vector<std::string> steps = StepsOfAWholeSave(s);
    ASSERT_FALSE(steps.empty());
    bool bSeenNew = false;
    for (size_t stop = 0; stop <= steps.size(); ++stop) {
      SCOPED_TRACE(stop < steps.size() ? "save stopped before " + steps[stop] : "save ran to its end");
      for (size_t startStop = 0;; ++startStop) {
        SCOPED_TRACE("start stopped before its step " + std::to_string(startStop));
        Lay(s);
        bool bSaved;
        {
          FileStepScript script(stop);
          script.WatchDisk(m_dir.Path());
          bSaved = RanToItsEnd([&s] { Save(s); });
          if (bPowerCut) script.DropUnflushed();
        }
        ASSERT_EQ(bSaved, stop == steps.size());
        bool bStarted;
        {
          FileStepScript script(startStop);
          script.WatchDisk(m_dir.Path());
          bStarted = RanToItsEnd([&s] { Start(Remembered(s)); });
          if (bPowerCut && !bStarted) script.DropUnflushed();
        }
        const bool bNew = ExpectWhole(s);
        // Old before the first step, new once it ran to its end, never old again once new.
        if (stop == 0) {
          EXPECT_FALSE(bNew);
        }
        if (bSaved || bSeenNew) {
          EXPECT_TRUE(bNew);
        }
        bSeenNew = bSeenNew || bNew;
        if (bStarted) break;
      }
    }
  }
}

// Each step of the save refused as the system would (a full disk, a file held open), alone
// or with every step after it: the box tells what happened, the stage stays modified when
// it was not saved, the copy in data\work\ never holds anything but the old stage, and the
// next start and the next save find the stage whole.
TEST_F(StageSaveStop, ASaveRefusedAtAnyStepIsToldTrulyAndTheNextSaveSucceeds) {
  for (const SaveScene& s : kScenes) {
    SCOPED_TRACE(s.lpWhat);
    const std::vector<std::string> steps = StepsOfAWholeSave(s);
    ASSERT_FALSE(steps.empty());
    for (size_t k = 0; k < steps.size(); ++k) {
      for (const bool bLaterToo : {false, true}) {
        SCOPED_TRACE("refused: " + steps[k] + (bLaterToo ? " and every step after it" : ""));
        Lay(s);
        const size_t boxes = m_rc.Boxes().size();
        int result;
        {
          FileStepScript script(SIZE_MAX, {{steps[k], bLaterToo ? 0 : 1}}, bLaterToo ? k : SIZE_MAX);
          result = Save(s);
        }
        const bool bSaved = result == 1;
        EXPECT_EQ(GetEditState().bStageModified, bSaved ? 0 : 1);
        // A failed save is told; a save is told only when its copy stays behind.
        const bool bCopyStays = fs::exists(Host(kCopy));
        ASSERT_EQ(m_rc.Boxes().size(), boxes + (bSaved && !bCopyStays ? 0 : 1));
        // A work file the save could not make is named in the box.
        // The copy is made in a save folder of its own and then takes its name.
        const std::string& refused = steps[k];
        const std::string verb = refused.substr(0, refused.find(' ')), path = refused.substr(verb.size() + 1);
        // Once the copy has its name, its save folder's hold going is no part of making it.
        const bool bMakingCopy = (path.rfind(Host(kCopy) + ".saving", 0) == 0 && verb != "remove") ||
                                 (path == Host(kCopy) && (verb == "copy" || verb == "flush" || verb == "move"));
        // The save's own folder is not made when its making is refused, or every step from
        // one before it on.
        const size_t slotAt = static_cast<size_t>(
            std::find(steps.begin(), steps.end(), "create " + Host(kSlot)) - steps.begin());
        const bool bMakingSlot = (path.rfind(Host(kSlot), 0) == 0 && (verb == "create" || verb == "lock")) ||
                                 (bLaterToo && k < slotAt && !bMakingCopy);
        const char* lpUnmade = bMakingCopy ? kCopy : bMakingSlot ? kSlot : nullptr;
        if (!bSaved) {
          EXPECT_EQ(m_rc.Boxes().back(), "エラー|ステージファイル " + std::string(kStage) + " の保存に失敗しました！" +
                                             (lpUnmade ? "\n作業ファイル " + std::string(lpUnmade) + " を作成できません。"
                                                       : std::string()));
        } else if (bCopyStays) {
          EXPECT_EQ(m_rc.Boxes().back(), "エラー|バックアップファイルの削除に失敗しました！");
        }
        if (bCopyStays) {
          EXPECT_TRUE(Bytes(kCopy) == m_old) << "the copy is not the old stage";
        }
        EXPECT_EQ(ExpectWhole(s), bSaved) << "the box does not tell what the file holds";

        Lay(s);
        EXPECT_EQ(Save(s), 1);
        EXPECT_FALSE(fs::exists(Host(kCopy)));
        EXPECT_TRUE(ExpectWhole(s));
      }
    }
  }
}

// What a save of the earlier kind left when it was stopped: the stage file missing or cut,
// the whole old stage in data\work\.
struct Leftover {
  const char* lpWhat;
  int nKeep;  // bytes of the new stage in kStage: -1 none (no file), -2 all but the end marker
};
const Leftover kLeftovers[] = {
    {"stopped before the first bytes reached the disk", 0},
    {"stopped in the middle of the stage's layers", 100},
    {"stopped before the end marker", -2},
};

// The two ways the copy comes back: by a move in one step on the same drive, and through a
// copy beside the stage file where the move is refused (another drive).
struct Drive {
  const char* lpWhat;
  bool bOther;
};
const Drive kDrives[] = {{"the same drive", false}, {"another drive", true}};

std::vector<FileStepScript::Refusal> DriveRefusals(const Drive& d) {
  if (!d.bOther) return {};
  return {{"replace " + Host(kStage), 1, FILESTEP_OTHER_DRIVE}};
}

class StageRescueStop : public StageSaveStop {
 protected:
  void LayLeftover(const Leftover& l) const {
    fs::remove_all("data");
    ASSERT_TRUE(MakeFolder("data\\stg4"));
    ASSERT_TRUE(MakeFolder("data\\work\\stg4"));
    WriteFile(Host(kCopy), m_old);
    if (l.nKeep == -2) WriteFile(Host(kStage), m_new.substr(0, m_new.size() - 4));
    else if (l.nKeep >= 0) WriteFile(Host(kStage), m_new.substr(0, static_cast<size_t>(l.nKeep)));
  }
  static std::string Kind(const Leftover&) { return "破損ファイル "; }
  std::string Restored(const Leftover& l) const {
    return "ファイルの復旧|" + Kind(l) + kStage + " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…";
  }  // The steps of the start's rescue when nothing stops it, with what the start opened.
  std::vector<std::string> StepsOfAWholeRescue(const Leftover& l, const Drive& d, std::string& opened) {
    LayLeftover(l);
    FileStepScript script(SIZE_MAX, DriveRefusals(d));
    opened = Start(kStage);
    return script.Steps();
  }
};

TEST_F(StageRescueStop, TheStartRestoresTheStageFromDataWorkStoppedAtAnyStep) {
  for (const Drive& d : kDrives) {
    for (const Leftover& l : kLeftovers) {
      SCOPED_TRACE(std::string(l.lpWhat) + ", " + d.lpWhat);
      std::string opened;
      const std::vector<std::string> steps = StepsOfAWholeRescue(l, d, opened);
      EXPECT_EQ(opened, "old");
      ASSERT_FALSE(m_rc.Boxes().empty());
      EXPECT_EQ(m_rc.Boxes().back(), Restored(l));
      EXPECT_FALSE(fs::exists(Host(kCopy)));
      for (size_t stop = 0; stop < steps.size(); ++stop) {
        SCOPED_TRACE("start stopped before " + steps[stop]);
        LayLeftover(l);
        {
          FileStepScript script(stop, DriveRefusals(d));
          ASSERT_FALSE(RanToItsEnd([] { Start(kStage); }));
        }
        // Never without both: the stage file or its whole copy.
        EXPECT_TRUE(Bytes(kStage) == m_old || Bytes(kCopy) == m_old);
        const size_t boxes = m_rc.Boxes().size();
        EXPECT_EQ(Start(kStage), "old");
        EXPECT_TRUE(Bytes(kStage) == m_old);
        // Told when it was restored now; a start stopped after the copy stood needs nothing.
        if (m_rc.Boxes().size() > boxes) {
          EXPECT_EQ(m_rc.Boxes().back(), Restored(l));
        }
      }
    }
  }
}

// Each step of the rescue refused, alone or with every step after it: the start says the
// stage could not be restored (or that it was, when it was), the copy stays until the stage
// stands whole, and the next start restores it.
TEST_F(StageRescueStop, ARescueRefusedAtAnyStepKeepsTheCopyForTheNextStart) {
  for (const Drive& d : kDrives) {
    for (const Leftover& l : kLeftovers) {
      SCOPED_TRACE(std::string(l.lpWhat) + ", " + d.lpWhat);
      std::string opened;
      const std::vector<std::string> steps = StepsOfAWholeRescue(l, d, opened);
      for (size_t k = d.bOther ? 1 : 0; k < steps.size(); ++k) {
        for (const bool bLaterToo : {false, true}) {
          SCOPED_TRACE("refused: " + steps[k] + (bLaterToo ? " and every step after it" : ""));
          LayLeftover(l);
          const std::string before = Bytes(kStage);
          std::vector<FileStepScript::Refusal> refuse = DriveRefusals(d);
          refuse.push_back({steps[k], bLaterToo ? 0 : 1});
          if (d.bOther && steps[k] == steps[0]) refuse.back().nTime = bLaterToo ? 0 : 2;
          const size_t boxes = m_rc.Boxes().size();
          std::string opened;
          {
            FileStepScript script(SIZE_MAX, refuse, bLaterToo ? k : SIZE_MAX);
            opened = Start(kStage);
          }
          const bool bRestored = Bytes(kStage) == m_old;
          EXPECT_EQ(opened, bRestored ? "old" : "");
          // The copy's one-step move refused on one drive (the stage file held) is no reason to copy.
          if (!d.bOther && steps[k] == "replace " + Host(kStage) &&
              std::find(steps.begin(), steps.end(), steps[k]) == steps.begin() + static_cast<std::ptrdiff_t>(k)) {
            EXPECT_FALSE(bRestored) << "a move refused on one drive went through a copy";
          }
          ASSERT_EQ(m_rc.Boxes().size(), boxes + 1);
          EXPECT_EQ(m_rc.Boxes().back(), bRestored ? Restored(l)
                                                   : "ファイルの復旧|" + Kind(l) + kStage +
                                                         " の復旧に失敗しました！");
          if (!bRestored) {
            EXPECT_TRUE(Bytes(kStage) == before) << "the damaged file changed";
            EXPECT_TRUE(Bytes(kCopy) == m_old) << "the copy is gone";
          }
          EXPECT_EQ(Start(kStage), "old");
          EXPECT_TRUE(Bytes(kStage) == m_old);
        }
      }
    }
  }
}

}  // namespace stagesave_stop_test
