/*
 * Runs the palette popup's entry commands and the row dialog's operation on small palettes and
 * checks order, pick, clipboard, modified flags and inherit links. The fixture holds one edit
 * state, one stage and one common palette, shared by several palette windows whose screen output
 * is replaced by counters. A command first sets the pick and then runs on the picked entry, so its
 * effects show up in the shared state and in the palettes' entries. Entry names are their first
 * indexes, which makes each expected order readable as a string. Template data for new entries is
 * set outside the fixture and has to be put back by the test that changes it.
 */
#include "editor/core/paletteedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/palette_defaults.h"

namespace {

// Entries named by their first index, so an order reads "0 1 3 4 2 5 6".
template <class T>
void NamePaletteEntries(cCheckedVector<T>& v, int n, int nGraphicBase = 0) {
  v.Reset(n);
  for (int i = 0; i < n; ++i) {
    v[i].m_strName.Set(std::to_string(i).c_str());
    // The base tells the palettes apart after an entry has moved: with bases 100 and 200, entry 3
    // carries 103 in the common palette and 203 in the stage's. Entry 0 keeps graphic 0 in both.
    v[i].m_sGraphic = static_cast<int16_t>(i == 0 ? 0 : nGraphicBase + i);
  }
}

// Joins the names with single spaces. An unnamed entry after the first still adds its space, so a
// new entry at the end shows as a trailing blank, as in "0 1 2 3 4 5 6 3 ".
template <class T>
std::string PaletteOrder(const cCheckedVector<T>& v) {
  std::string s;
  for (const T& e : v) s += (s.empty() ? "" : " ") + std::string(e.m_strName.GetStr());
  return s;
}

// A palette window without a window: counts what reaches the screen.
class RecordingEntries : public cPaletteEntries {
 public:
  using cPaletteEntries::cPaletteEntries;
  // The counts belong to one window, so a test can tell which of the two palettes' windows was
  // told to refresh.
  int nApplyPicks = 0, nRelayouts = 0, nStageRepaints = 0, nPaletteRepaints = 0, nEditorsOpened = 0;

 protected:
  void ApplyPick() override { ++nApplyPicks; }
  void Relayout() override { ++nRelayouts; }
  void RepaintStage() override { ++nStageRepaints; }
  void RepaintPalette() override { ++nPaletteRepaints; }
  // Reports 1 without showing anything; with this result the edit command ends in ENTRY_EDITED.
  int OpenDataEditor() override {
    ++nEditorsOpened;
    return 1;
  }
};

// The windows work on the same st, stage and common, so a cut in one can be inserted through
// another. Those three must stay declared before the windows, since members are initialised in
// declaration order and the windows are built from them.
struct PaletteEditFixture {
  EditState st;
  cEdStage stage;
  cEdCommonPalette common;
  RecordingEntries commonBlocks{st, stage, common, PALETTE_BLOCK, PALETTE_COMMON};
  RecordingEntries stageBlocks{st, stage, common, PALETTE_BLOCK, PALETTE_STAGE};
  RecordingEntries commonCharas{st, stage, common, PALETTE_CHARA, PALETTE_COMMON};
  RecordingEntries stageCharas{st, stage, common, PALETTE_CHARA, PALETTE_STAGE};

  // n counts entry 0 as well: the default 7 gives entries 0 to 6.
  explicit PaletteEditFixture(int n = 7) {
    NamePaletteEntries(common.m_vBlocks, n, 100);
    NamePaletteEntries(stage.m_vPalBlocks, n, 200);
    NamePaletteEntries(common.m_vCharas, n, 100);
    NamePaletteEntries(stage.m_vPalCharas, n, 200);
    NamePaletteEntries(common.m_vItems, n, 100);
    NamePaletteEntries(stage.m_vPalItems, n, 200);
    // Four cells of each kind stand for the stage itself; the link tests use cells 0 and 1 to see
    // whether palette changes reach placed objects.
    stage.m_vBlocks.Reset(4);
    stage.m_vCharas.Reset(4);
    stage.m_vItems.Reset(4);
    // Twins are the two windows of one kind, common and stage. Items get no pair here; the test
    // that needs item windows builds its own without twins.
    commonBlocks.SetTwin(&stageBlocks);
    stageBlocks.SetTwin(&commonBlocks);
    commonCharas.SetTwin(&stageCharas);
    stageCharas.SetTwin(&commonCharas);
  }

  // The right click that shows the popup picks the entry first.
  int Command(RecordingEntries& w, int nIndex, int nCommand) {
    // Overwrites the pick on each call. Tests in which the pick must differ from the entry acted
    // on set it themselves and call RunEntryCommand or DeleteAt directly.
    st.nPickedSource = w.Palette();
    st.nPickedIndex = nIndex;
    return w.RunEntryCommand(nCommand);
  }
};

// The target index counts in the palette before the cut entry leaves it. Cutting 2 and inserting
// at 5 puts the record before old entry 5; once the old entry 2 is gone it stands at 4, and the
// pick goes with it. Cutting 5 and inserting at 2 needs no such correction.
TEST(PaletteEntryEdit, CutThenInsertCopiedMovesTheEntry) {
  struct Case {
    int cut, insertAt;
    const char* want;
    int wantPick;
  } cases[] = {
      {2, 5, "0 1 3 4 2 5 6", 4},  // the pick follows the moved entry down
      {5, 2, "0 1 5 2 3 4 6", 2},
      {6, 1, "0 6 1 2 3 4 5", 1},
      {1, 6, "0 2 3 4 5 1 6", 5},
  };
  for (const Case& k : cases) {
    PaletteEditFixture f;
    // The cut only marks the entry for the clipboard and asks for a repaint; the entry stays in
    // the palette until the insert.
    ASSERT_EQ(f.Command(f.commonBlocks, k.cut, PALCMD_CUT), ENTRY_REPAINT);
    EXPECT_EQ(f.st.bClipFull, 1);
    EXPECT_EQ(f.st.bClipCut, 1);
    EXPECT_EQ(f.st.nClipIndex, k.cut);
    EXPECT_EQ(f.Command(f.commonBlocks, k.insertAt, PALCMD_INSERT_COPIED), ENTRY_CHANGED_PICK);
    EXPECT_EQ(PaletteOrder(f.common.m_vBlocks), k.want) << "cut " << k.cut << " insert at " << k.insertAt;
    EXPECT_EQ(f.st.nPickedIndex, k.wantPick) << "cut " << k.cut;
    EXPECT_EQ(f.st.bClipFull, 0);
    EXPECT_EQ(f.st.bClipCut, 0);
    EXPECT_GE(f.commonBlocks.nApplyPicks, 1);
    // Insert and removal together cause one relayout, not one each.
    EXPECT_EQ(f.commonBlocks.nRelayouts, 1);
    // The moved entry is the whole record, graphic included.
    const int at = k.cut < k.insertAt ? k.insertAt - 1 : k.insertAt;
    EXPECT_EQ(f.common.m_vBlocks[at].m_sGraphic, 100 + k.cut);
  }
}

// Across palettes no index shifts: the entry lands at 1 in the stage palette, which grows to 8
// entries, and the common palette drops to 6. Graphic 103 proves that the common record arrived
// and not the stage's own entry 3. The clipboard is emptied, so a cut can be inserted only once.
TEST(PaletteEntryEdit, CutFromCommonInsertedIntoStageMovesIt) {
  PaletteEditFixture f;
  f.Command(f.commonCharas, 3, PALCMD_CUT);
  f.Command(f.stageCharas, 1, PALCMD_INSERT_COPIED);
  EXPECT_EQ(PaletteOrder(f.stage.m_vPalCharas), "0 3 1 2 3 4 5 6");
  EXPECT_EQ(f.stage.m_vPalCharas[1].m_sGraphic, 103);
  EXPECT_EQ(PaletteOrder(f.common.m_vCharas), "0 1 2 4 5 6");
  EXPECT_EQ(f.st.bClipFull, 0);
  EXPECT_EQ(f.st.nPickedSource, PALETTE_STAGE);
  EXPECT_EQ(f.st.nPickedIndex, 1);
}

// A cut entry inserted elsewhere leaves its own palette: that palette's owner is marked
// modified too, so a close after a save between the cut and the insert still asks about
// the source (before, only the palette the insert went to was marked, by its right click).
TEST(PaletteEntryEdit, AMoveMarksBothPalettesOwnersModified) {
  struct Case {
    const char* name;
    int nFrom, nTo;
  } cases[] = {
      {"common to stage", PALETTE_COMMON, PALETTE_STAGE},
      {"stage to common", PALETTE_STAGE, PALETTE_COMMON},
      {"within the common palette", PALETTE_COMMON, PALETTE_COMMON},
      {"within the stage's palette", PALETTE_STAGE, PALETTE_STAGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaletteEditFixture f;
    // Returns a reference, so the commands run on the fixture's own windows and not on copies.
    auto window = [&](int nPalette) -> RecordingEntries& {
      return nPalette == PALETTE_COMMON ? f.commonBlocks : f.stageBlocks;
    };
    f.Command(window(c.nFrom), 3, PALCMD_CUT);
    // Both saved between the cut and the insert.
    f.st.bStageModified = f.st.bCommonPaletteModified = 0;
    f.Command(window(c.nTo), 1, PALCMD_INSERT_COPIED);
    // Checks the source palette. A move inside it gives "0 3 1 2 4 5 6", where " 3" is found at
    // position 1; after a move to the other palette the name is gone and find returns npos.
    EXPECT_EQ(PaletteOrder(c.nFrom == PALETTE_COMMON ? f.common.m_vBlocks : f.stage.m_vPalBlocks).find(" 3"),
              c.nFrom == c.nTo ? 1u : std::string::npos);
    // A palette's owner counts as changed if it is either end of the move. For a move within one
    // palette the other flag must stay 0.
    const bool common = c.nFrom == PALETTE_COMMON || c.nTo == PALETTE_COMMON;
    const bool stage = c.nFrom == PALETTE_STAGE || c.nTo == PALETTE_STAGE;
    EXPECT_EQ(f.st.bCommonPaletteModified, common ? 1 : 0);
    EXPECT_EQ(f.st.bStageModified, stage ? 1 : 0);
  }
}

// Neither window has a twin set, yet the insert still removes the cut entry from the stage's
// palette. The removal must therefore work on the palette data and not depend on the other window
// being there. The common order shows 2 twice: its own entry and the one from the stage.
TEST(PaletteEntryEdit, CutFromStageWithoutATwinStillLeavesItsPalette) {
  PaletteEditFixture f;
  RecordingEntries lone(f.st, f.stage, f.common, PALETTE_ITEM, PALETTE_COMMON);
  RecordingEntries stageItems(f.st, f.stage, f.common, PALETTE_ITEM, PALETTE_STAGE);
  f.Command(stageItems, 2, PALCMD_CUT);
  f.Command(lone, 4, PALCMD_INSERT_COPIED);
  EXPECT_EQ(PaletteOrder(f.common.m_vItems), "0 1 2 3 2 4 5 6");
  EXPECT_EQ(PaletteOrder(f.stage.m_vPalItems), "0 1 3 4 5 6");
}

// Paste overwrites the picked entry with the held record and then decides on its link. A link to
// the common palette survives in the stage palette; the other three combinations end as LINK_NONE,
// while name and graphic are still taken over.
TEST(PaletteEntryEdit, PasteKeepsOnlyACommonLinkAndOnlyInTheStagePalette) {
  struct Case {
    int palette, source;
    int wantSource;
  } cases[] = {
      {PALETTE_STAGE, LINK_COMMON, LINK_COMMON},
      {PALETTE_STAGE, LINK_STAGE, LINK_NONE},
      {PALETTE_COMMON, LINK_COMMON, LINK_NONE},
      {PALETTE_COMMON, LINK_STAGE, LINK_NONE},
  };
  for (const Case& k : cases) {
    PaletteEditFixture f;
    f.stage.m_vPalBlocks[2].m_cInheritSrc = static_cast<int8_t>(k.source);
    f.stage.m_vPalBlocks[2].m_sInheritIdx = 1;
    f.Command(f.stageBlocks, 2, PALCMD_COPY);
    EXPECT_EQ(f.st.bClipCut, 0);
    RecordingEntries& target = k.palette == PALETTE_STAGE ? f.stageBlocks : f.commonBlocks;
    EXPECT_EQ(f.Command(target, 5, PALCMD_PASTE), ENTRY_CHANGED_PICK);
    const cEdBlock& pasted = k.palette == PALETTE_STAGE ? f.stage.m_vPalBlocks[5] : f.common.m_vBlocks[5];
    EXPECT_STREQ(pasted.m_strName.GetStr(), "2");
    // 202 is stage entry 2's graphic, so the record is the copied one in both target palettes.
    EXPECT_EQ(pasted.m_sGraphic, 202);
    EXPECT_EQ(pasted.m_cInheritSrc, k.wantSource) << "palette " << k.palette << " source " << k.source;
    EXPECT_EQ(f.st.bClipFull, 1) << "a copy can be pasted again";
    // Two palettes of 7 entries each, before and after.
    EXPECT_EQ(f.stage.m_vPalBlocks.Size() + f.common.m_vBlocks.Size(), 14) << "paste adds nothing";
  }
}

// Copying stores a separate record: changing the palette entry afterwards leaves the held graphic
// at 103.
TEST(PaletteEntryEdit, TheClipboardHoldsItsOwnRecord) {
  PaletteEditFixture f;
  f.Command(f.commonBlocks, 3, PALCMD_COPY);
  f.common.m_vBlocks[3].m_sGraphic = 7;
  EXPECT_EQ(ClipGet<cEdBlock>(f.st).m_sGraphic, 103);
  // Keeps the first record alive past the second copy. If that copy wrote into the same record,
  // held would show 104 instead of 103.
  const std::shared_ptr<cEdBlock> held = f.st.lpClipBlock;
  f.Command(f.commonBlocks, 4, PALCMD_COPY);
  EXPECT_NE(f.st.lpClipBlock, held) << "a second copy takes a new record";
  EXPECT_EQ(held->m_sGraphic, 103);
  // Asking for a kind the clipboard does not hold yields an entry with graphic 0, not the held
  // block's data.
  EXPECT_EQ(ClipGet<cEdChara>(f.st).m_sGraphic, 0) << "nothing held of that kind";
}

// A cut entry can only be inserted. The refused paste changes no order and causes no relayout, and
// the unchanged order also shows that the cut itself removed nothing.
TEST(PaletteEntryEdit, PasteAfterACutIsRefused) {
  PaletteEditFixture f;
  f.Command(f.commonBlocks, 3, PALCMD_CUT);
  EXPECT_EQ(f.Command(f.commonBlocks, 5, PALCMD_PASTE), ENTRY_NOTHING);
  EXPECT_EQ(PaletteOrder(f.common.m_vBlocks), "0 1 2 3 4 5 6");
  EXPECT_EQ(f.commonBlocks.nRelayouts, 0);
}

TEST(PaletteEntryEdit, InsertNewLinksByTheNewStageDataDefaults) {
  struct Case {
    int source;
    int wantSource;
  } cases[] = {{LINK_COMMON, LINK_COMMON}, {LINK_STAGE, LINK_STAGE}, {LINK_NONE, LINK_NONE}};
  for (const Case& k : cases) {
    PaletteEditFixture f;
    cEdBlock templ;
    templ.m_strName.Set("new");
    templ.m_sGraphic = 77;
    int src = k.source;
    // The size is taken from a block's own flag list so that the two can be compared as a whole
    // below. Only the graphic group is flagged.
    cCheckedVector<char> flags(cEdBlock().m_bbInherit.Size(), 0);
    flags[BG_GRAPHIC] = 1;
    NEWPALETTEDATA data;
    data.lpDefBlock = &templ;
    data.lpSrcNewBlock = &src;
    data.lpNewBlockFlags = &flags;
    // The data holds pointers to this pass's locals, so they must outlive each insert that uses
    // it. The former data is kept to be restored at the end of the pass.
    NEWPALETTEDATA old = SetNewPaletteData(data);

    EXPECT_EQ(f.Command(f.stageBlocks, 4, PALCMD_INSERT_NEW), ENTRY_CHANGED_PICK);
    const cEdBlock& e = f.stage.m_vPalBlocks[4];
    EXPECT_EQ(PaletteOrder(f.stage.m_vPalBlocks), "0 1 2 3 new 4 5 6");
    EXPECT_EQ(e.m_cInheritSrc, k.wantSource) << "source " << k.source;
    // A common link points at the index of the insert, here 4. The flagged graphic is then taken
    // from common entry 4, 100 + 4 = 104, and replaces the template's 77.
    if (k.source == LINK_COMMON) {
      EXPECT_EQ(e.m_sInheritIdx, 4);
      EXPECT_TRUE(e.m_bbInherit == flags);
      EXPECT_EQ(e.m_sGraphic, 104) << "the flagged group comes from common entry 4";
    }
    EXPECT_EQ(f.st.nPickedIndex, 4);
    EXPECT_EQ(f.stageBlocks.nApplyPicks, 1);

    // The common palette's new entries are never linked.
    f.Command(f.commonBlocks, 2, PALCMD_INSERT_NEW);
    EXPECT_EQ(PaletteOrder(f.common.m_vBlocks), "0 1 new 2 3 4 5 6");
    EXPECT_EQ(f.common.m_vBlocks[2].m_cInheritSrc, LINK_NONE);
    // With no link nothing is inherited, so the template's own graphic stays, whatever source the
    // defaults ask for.
    EXPECT_EQ(f.common.m_vBlocks[2].m_sGraphic, 77);
    // Must run before templ, src and flags go out of scope, or the stored pointers would dangle.
    // The checks above are EXPECTs, which continue after a failure, so a failed case still gets
    // here. Later tests also expect new entries without a name.
    SetNewPaletteData(old);
  }
}

// The two "at the end" commands insert at index 999: past the end of a shorter palette
// they append, in a palette of 1000 entries the new one lands before entry 999.
TEST(PaletteEntryEdit, AppendsInsertAtIndex999) {
  struct Case {
    int command;
    int entries;
    const char* wantNew;  // the new entry's name: empty for a new one, "5" for the copy
  } cases[] = {{PALCMD_APPEND_NEW, 1000, ""}, {PALCMD_APPEND_COPIED, 1000, "5"},
               {PALCMD_APPEND_NEW, 7, ""},    {PALCMD_APPEND_COPIED, 7, "5"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.command) + " on " + std::to_string(k.entries));
    PaletteEditFixture f(k.entries);
    f.Command(f.commonBlocks, 5, PALCMD_COPY);
    // Set by hand, and the command is run directly, because Command would move the pick to the
    // entry it is given. In the palette of 7 entries this index is even past the end, and the
    // append must still leave it alone.
    f.st.nPickedIndex = 7;
    EXPECT_EQ(f.commonBlocks.RunEntryCommand(k.command), ENTRY_CHANGED);
    ASSERT_EQ(f.common.m_vBlocks.Size(), k.entries + 1);
    // With 1000 entries the new one takes index 999; with 7 it takes index 7, the first free one.
    const int at = k.entries > 999 ? 999 : k.entries;
    EXPECT_STREQ(f.common.m_vBlocks[at].m_strName.GetStr(), k.wantNew);
    // The former last entry has been pushed up by one, which shows an insert and not an overwrite.
    if (k.entries > 999) {
      EXPECT_STREQ(f.common.m_vBlocks[1000].m_strName.GetStr(), "999");
    }
    EXPECT_EQ(f.st.nPickedIndex, 7) << "the pick stays";
    EXPECT_EQ(f.commonBlocks.nApplyPicks, 0);
    // The source at 5 lies before the new entry in both sizes, so its index does not shift.
    EXPECT_EQ(f.st.nClipIndex, 5);
  }
  // A stage palette of 1000 entries alike.
  PaletteEditFixture f(1000);
  f.st.nPickedSource = PALETTE_STAGE;
  f.st.nPickedIndex = 3;
  EXPECT_EQ(f.stageBlocks.RunEntryCommand(PALCMD_APPEND_NEW), ENTRY_CHANGED);
  EXPECT_STREQ(f.stage.m_vPalBlocks[999].m_strName.GetStr(), "");
  EXPECT_STREQ(f.stage.m_vPalBlocks[1000].m_strName.GetStr(), "999");
}

// nClipIndex follows the entry it was copied from. An insert at 3, the source's own index, pushes
// it to 4; one at 6 lies behind it and changes nothing; one in the other palette does not count;
// inserting the copy itself at 2 pushes it to 5.
TEST(PaletteEntryEdit, InsertsMoveTheClipboardSourceAlong) {
  PaletteEditFixture f;
  f.Command(f.stageBlocks, 3, PALCMD_COPY);
  f.Command(f.stageBlocks, 3, PALCMD_INSERT_NEW);
  EXPECT_EQ(f.st.nClipIndex, 4);
  f.Command(f.stageBlocks, 6, PALCMD_INSERT_NEW);
  EXPECT_EQ(f.st.nClipIndex, 4);
  f.Command(f.commonBlocks, 1, PALCMD_INSERT_NEW);
  EXPECT_EQ(f.st.nClipIndex, 4) << "an insert into the other palette";
  f.Command(f.stageBlocks, 2, PALCMD_INSERT_COPIED);
  EXPECT_EQ(f.st.nClipIndex, 5);
  // The number alone could be wrong in step, so this confirms that index 5 still holds the entry
  // copied at the start.
  EXPECT_STREQ(f.stage.m_vPalBlocks[5].m_strName.GetStr(), "3");
}

// Deleting below an index lowers it by one: deleting 2 takes source 5 to 4 and pick 4 to 3.
// Deleting the source empties the clipboard but leaves its index as it was, and deleting the
// picked entry sends the pick to entry 0. ApplyPick runs only when the pick changed.
TEST(PaletteEntryEdit, DeleteMovesTheClipboardSourceAndThePick) {
  struct Case {
    const char* what;
    int clipPalette, clipIndex, pickPalette, pickIndex, deleteAt;
    int wantFull, wantClipIndex, wantPick, wantApplyPicks;
  } cases[] = {
      {"before both", PALETTE_COMMON, 5, PALETTE_COMMON, 4, 2, 1, 4, 3, 1},
      {"the source and the pick", PALETTE_COMMON, 3, PALETTE_COMMON, 3, 3, 0, 3, 0, 1},
      {"after both", PALETTE_COMMON, 2, PALETTE_COMMON, 3, 5, 1, 2, 3, 0},
      {"the other palette's source and pick", PALETTE_STAGE, 5, PALETTE_STAGE, 5, 2, 1, 5, 5, 0},
      {"no pick", PALETTE_COMMON, 5, PALETTE_COMMON, -1, 2, 1, 4, -1, 0},
      {"entry 0 stays", PALETTE_COMMON, 5, PALETTE_COMMON, 4, 0, 1, 5, 4, 0},
      {"past the end", PALETTE_COMMON, 5, PALETTE_COMMON, 4, 7, 1, 5, 4, 0},
  };
  for (const Case& k : cases) {
    PaletteEditFixture f;
    // Full and cut start together and must end together: a cut flag left on an empty clipboard
    // would describe an entry that is gone.
    f.st.bClipFull = f.st.bClipCut = 1;
    f.st.nClipPalette = k.clipPalette;
    f.st.nClipIndex = k.clipIndex;
    f.st.nPickedSource = k.pickPalette;
    f.st.nPickedIndex = k.pickIndex;
    f.commonBlocks.DeleteAt(k.deleteAt);
    EXPECT_EQ(f.st.bClipFull, k.wantFull) << k.what;
    EXPECT_EQ(f.st.bClipCut, k.wantFull) << k.what;
    EXPECT_EQ(f.st.nClipIndex, k.wantClipIndex) << k.what;
    EXPECT_EQ(f.st.nPickedIndex, k.wantPick) << k.what;
    EXPECT_EQ(f.commonBlocks.nApplyPicks, k.wantApplyPicks) << k.what;
    // Entry 0 cannot be deleted and 7 is one past the last entry; both leave all 7 entries.
    const bool erased = k.deleteAt >= 1 && k.deleteAt < 7;
    EXPECT_EQ(f.common.m_vBlocks.Size(), erased ? 6 : 7) << k.what;
  }
}

TEST(PaletteEntryEdit, EntryZeroRefusesEveryCommandButTheAppends) {
  const int refused[] = {PALCMD_EDIT, PALCMD_CUT, PALCMD_COPY, PALCMD_PASTE, PALCMD_INSERT_COPIED,
                         PALCMD_INSERT_NEW, PALCMD_DELETE};
  for (int cmd : refused) {
    PaletteEditFixture f;
    // The clipboard is filled first, so paste and insert copied are refused because of entry 0 and
    // not for want of a record.
    f.Command(f.commonBlocks, 3, PALCMD_COPY);
    EXPECT_EQ(f.Command(f.commonBlocks, 0, cmd), ENTRY_NOTHING) << cmd;
    EXPECT_EQ(PaletteOrder(f.common.m_vBlocks), "0 1 2 3 4 5 6") << cmd;
    // Still 3, so cut and copy did not take entry 0 as the new source and no insert shifted the
    // old one.
    EXPECT_EQ(f.st.nClipIndex, 3) << cmd;
    EXPECT_EQ(f.commonBlocks.nEditorsOpened, 0) << cmd;
  }
  PaletteEditFixture f;
  f.Command(f.commonBlocks, 3, PALCMD_COPY);
  EXPECT_EQ(f.Command(f.commonBlocks, 0, PALCMD_APPEND_COPIED), ENTRY_CHANGED);
  EXPECT_EQ(f.Command(f.commonBlocks, 0, PALCMD_APPEND_NEW), ENTRY_CHANGED);
  // The copied entry 3 comes first, then the new one, whose empty name leaves the trailing space.
  EXPECT_EQ(PaletteOrder(f.common.m_vBlocks), "0 1 2 3 4 5 6 3 ");
}

// Entry 0 turns off everything but append copied, which needs only a full clipboard. On another
// entry, insert copied needs a full clipboard, and paste needs one that holds a copy and not a
// cut.
TEST(PaletteEntryEdit, PopupStates) {
  struct Case {
    const char* what;
    int full, cut, index;
    // edit, cut, copy, paste, insert copied, insert new, delete, append copied
    int want[8];
  } cases[] = {
      {"entry 0, copy held", 1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}},
      {"entry 0, empty", 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"entry 3, empty", 0, 0, 3, {1, 1, 1, 0, 0, 1, 1, 0}},
      {"entry 3, copy held", 1, 0, 3, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"entry 3, cut held", 1, 1, 3, {1, 1, 1, 0, 1, 1, 1, 1}},
  };
  const int order[8] = {PALCMD_EDIT,   PALCMD_CUT,        PALCMD_COPY,   PALCMD_PASTE,
                        PALCMD_INSERT_COPIED, PALCMD_INSERT_NEW, PALCMD_DELETE, PALCMD_APPEND_COPIED};
  for (const Case& k : cases) {
    EditState st;
    st.bClipFull = k.full;
    st.bClipCut = k.cut;
    std::vector<PALETTEPOPUPITEM> items = PalettePopupStates(st, k.index);
    // Stops here on a wrong size, since the loop below indexes eight items.
    ASSERT_EQ(items.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(items[i].nCommand, order[i]);
      EXPECT_EQ(items[i].bEnabled, k.want[i]) << k.what << ", item " << order[i];
    }
  }
}

TEST(PaletteEntryEdit, EditOpensTheDataEditorOnTheEntryItself) {
  struct Case {
    int palette, wantTarget;
  } cases[] = {{PALETTE_COMMON, EDIT_TARGET_COMMON_PALETTE}, {PALETTE_STAGE, EDIT_TARGET_STAGE_PALETTE}};
  for (const Case& k : cases) {
    PaletteEditFixture f;
    RecordingEntries& w = k.palette == PALETTE_STAGE ? f.stageCharas : f.commonCharas;
    cCheckedVector<cEdChara>& v = k.palette == PALETTE_STAGE ? f.stage.m_vPalCharas : f.common.m_vCharas;
    // Starts from a width other than 1, so the reset by the edit command can be seen.
    f.st.nPenWidth = 3;
    f.Command(f.commonBlocks, 2, PALCMD_COPY);
    EXPECT_EQ(f.Command(w, 4, PALCMD_EDIT), ENTRY_EDITED);
    EXPECT_EQ(w.nEditorsOpened, 1);
    EXPECT_EQ(f.st.nEditTarget, k.wantTarget);
    // The editor gets the address of the palette's element, not a copy, so its changes land in the
    // palette directly. The pointer is good only while the vector keeps that element in place.
    EXPECT_EQ(f.st.lpEditChara, &v[4]);
    // The pen is reduced to this single entry, matching the width of 1; the size must hold before
    // element 0 is read.
    ASSERT_EQ(f.st.vPenCharas.Size(), 1);
    EXPECT_EQ(f.st.vPenCharas[0].m_sGraphic, v[4].m_sGraphic);
    EXPECT_EQ(f.st.nPenWidth, 1);
    EXPECT_EQ(f.st.nPickedSource, k.palette);
    EXPECT_EQ(f.st.bClipFull, 0) << "editing empties the clipboard";
    EXPECT_EQ(w.nStageRepaints, 1);
  }
  PaletteEditFixture f;
  // 7 is one past the last entry and -1 stands for no pick; both must return before an entry's
  // address is taken.
  f.commonBlocks.OpenEntryEditor(7);
  f.commonBlocks.OpenEntryEditor(-1);
  EXPECT_EQ(f.commonBlocks.nEditorsOpened, 0) << "no entry there";
  EXPECT_EQ(f.st.lpEditBlock, nullptr);
}

// A link stores an index, and a delete does not renumber it. With common entry 2 gone the cell
// still points at 3, where old entry 4 now stands, and running the command alone must already
// bring that entry's name into the cell.
TEST(PaletteEntryEdit, FollowUpRelinksCellsToTheChangedCommonPalette) {
  PaletteEditFixture f;
  cEdBlock& cell = f.stage.m_vBlocks[0];
  cell.m_sGraphic = 1;  // a placed block
  cell.m_cInheritSrc = LINK_COMMON;
  cell.m_sInheritIdx = 3;
  // All groups are cleared first, so the name is the only thing the cell takes from the palette.
  cell.m_bbInherit.SetAll(0);
  cell.m_bbInherit[BG_NAME] = 1;
  f.Command(f.commonBlocks, 2, PALCMD_DELETE);
  EXPECT_STREQ(cell.m_strName.GetStr(), "4") << "index 3 now holds the old entry 4";
}

// A palette of 10 entries (0..9) on which the dialog's OK runs.
struct RowCase {
  const char* what;
  // first and last include both ends. dest is an index in the palette before the operation, and
  // the run lands in front of it; 10, the size, means the end.
  int palette, first, last, dest, op;
  const char* want;
  // The pick is a position and does not follow a moved entry. It is only pulled back to the last
  // entry when the palette gets shorter than it, and -1 stays -1.
  int pick, wantPick;
};

TEST(PaletteRowOperation, OrderPickClipboardAndFlags) {
  // Moving 3 to 8 puts it before old entry 8, so it ends at index 7. Targets 3 and 4 both leave
  // entry 3 where it is, as does a target inside the run. A last number below the first, a run
  // starting at 0 and a target of 0 are refused as a whole.
  const RowCase cases[] = {
      {"move 3 to 8", PALETTE_COMMON, 3, 3, 8, ROWS_MOVE, "0 1 2 4 5 6 7 3 8 9", 2, 2},
      {"move 3 to 3", PALETTE_STAGE, 3, 3, 3, ROWS_MOVE, "0 1 2 3 4 5 6 7 8 9", 2, 2},
      {"move 3 to 4", PALETTE_STAGE, 3, 3, 4, ROWS_MOVE, "0 1 2 3 4 5 6 7 8 9", 2, 2},
      {"copy 2-4 to the end", PALETTE_COMMON, 2, 4, 10, ROWS_COPY_INSERT, "0 1 2 3 4 5 6 7 8 9 2 3 4", 9, 9},
      {"delete 5-9", PALETTE_STAGE, 5, 9, 1, ROWS_DELETE, "0 1 2 3 4", 7, 4},
      {"delete 5-9, no pick", PALETTE_STAGE, 5, 9, 1, ROWS_DELETE, "0 1 2 3 4", -1, -1},
      {"a run moved earlier keeps its order", PALETTE_COMMON, 6, 8, 2, ROWS_MOVE, "0 1 6 7 8 2 3 4 5 9", 3, 3},
      {"a run moved into itself stays", PALETTE_COMMON, 3, 6, 5, ROWS_MOVE, "0 1 2 3 4 5 6 7 8 9", 3, 3},
      {"the last number below the first", PALETTE_COMMON, 6, 4, 2, ROWS_DELETE, "0 1 2 3 4 5 6 7 8 9", 3, 3},
      {"entry 0 is never moved", PALETTE_COMMON, 0, 2, 5, ROWS_MOVE, "0 1 2 3 4 5 6 7 8 9", 3, 3},
      {"nothing lands before entry 0", PALETTE_COMMON, 2, 3, 0, ROWS_MOVE, "0 1 2 3 4 5 6 7 8 9", 3, 3},
  };
  for (const RowCase& k : cases) {
    PaletteEditFixture f(10);
    f.st.nPickedIndex = k.pick;
    // The clipboard is filled so that each row can show it emptied, record included, because its
    // source index may no longer fit the new order.
    f.st.bClipFull = 1;
    f.st.lpClipBlock = std::make_shared<cEdBlock>();
    ApplyRowOperation(f.st, f.stage, f.common, PALETTE_BLOCK, k.palette, k.first, k.last, k.dest, k.op);
    const cCheckedVector<cEdBlock>& v = k.palette == PALETTE_STAGE ? f.stage.m_vPalBlocks : f.common.m_vBlocks;
    EXPECT_EQ(PaletteOrder(v), k.want) << k.what;
    EXPECT_EQ(f.st.nPickedIndex, k.wantPick) << k.what;
    EXPECT_EQ(f.st.bClipFull, 0) << k.what;
    EXPECT_EQ(f.st.lpClipBlock, nullptr) << k.what;
    // The owner is marked even by the rows that leave the order as it was; the other palette's
    // flag stays 0.
    EXPECT_EQ(f.st.bStageModified, k.palette == PALETTE_STAGE ? 1 : 0) << k.what;
    EXPECT_EQ(f.st.bCommonPaletteModified, k.palette == PALETTE_COMMON ? 1 : 0) << k.what;
  }
}

TEST(PaletteRowOperation, LinksIntoTheChangedPaletteAreReapplied) {
  struct Case {
    int palette, kind;
  } cases[] = {{PALETTE_STAGE, PALETTE_BLOCK}, {PALETTE_COMMON, PALETTE_BLOCK}, {PALETTE_STAGE, PALETTE_ITEM}};
  for (const Case& k : cases) {
    PaletteEditFixture f(10);
    // The link source has to match the palette being changed, and base is that palette's graphic
    // base for the expected value.
    const int source = k.palette == PALETTE_STAGE ? LINK_STAGE : LINK_COMMON;
    const int base = k.palette == PALETTE_STAGE ? 200 : 100;
    if (k.kind == PALETTE_BLOCK) {
      cEdBlock& cell = f.stage.m_vBlocks[1];
      cell.m_sGraphic = 1;  // a placed block
      cell.m_cInheritSrc = static_cast<int8_t>(source);
      cell.m_sInheritIdx = 3;
      cell.m_bbInherit.SetAll(0);
      cell.m_bbInherit[BG_NAME] = 1;
      // Entry 3 goes to index 7 and the ones between move down, so the cell's unchanged index 3
      // now finds old entry 4. Only the name group is flagged, so the graphic keeps its 1.
      ApplyRowOperation(f.st, f.stage, f.common, k.kind, k.palette, 3, 3, 8, ROWS_MOVE);
      EXPECT_STREQ(cell.m_strName.GetStr(), "4") << "index 3 now holds the old entry 4; palette " << k.palette;
      EXPECT_EQ(cell.m_sGraphic, 1) << "groups without a flag stay";
    } else {
      cEdItem& cell = f.stage.m_vItems[1];
      cell.m_sGraphic = 1;
      cell.m_cInheritSrc = static_cast<int8_t>(source);
      cell.m_sInheritIdx = 3;
      // All groups are flagged here, so graphic and name both have to follow.
      cell.m_bbInherit.SetAll(1);
      // Removing entries 1 and 2 leaves 0 3 4 5 and so on, which puts old entry 5 at index 3; its
      // graphic is 200 + 5 = 205.
      ApplyRowOperation(f.st, f.stage, f.common, k.kind, k.palette, 1, 2, 1, ROWS_DELETE);
      EXPECT_EQ(cell.m_sGraphic, base + 5) << "index 3 now holds the old entry 5";
      EXPECT_STREQ(cell.m_strName.GetStr(), "5");
    }
  }
}

}  // namespace
