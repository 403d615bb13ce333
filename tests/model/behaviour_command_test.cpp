/*
 * Pins down how a command record is built, copied, compared, written to bytes and read back. Rich
 * supplies one fully filled command that several tests start from, while CmdBytes spells out
 * expected or damaged bytes by hand. ReadFromBytes takes a target record, a file version and the
 * bytes, and gives 1 when the read went through and 0 when it was refused. Out-of-range kinds and
 * wrong parameter lengths are expected to be repaired on reading, but impossible counts, cut-off
 * data and too deep nesting are refused.
 */
#include <gtest/gtest.h>

#include "model/behaviour_command.h"
#include "tests/model/behaviour_test_bytes.h"

using namespace behaviour_test;

namespace {

// A command with every part filled: move, shot, text, parameters and a nested
// flow that carries a command of its own.
cEdCommand Rich() {
  cEdCommand c;
  c.m_cNumbering = CMD_NUMBERING_ITEM;
  c.m_cKind = ITEM_CMD_FLOW_CHANGE;
  c.m_strText.Set("テキスト\r\nline");
  c.m_sTime = 30;
  c.m_sTimePerClone = -2;
  c.m_bParallel = 1;
  c.m_sSound = 4;
  c.m_bSoundOnScreen = 0;
  c.m_sAnime = 6;
  NewShared(c.m_pMove);
  c.m_pMove->m_sDistance = 77;
  NewShared(c.m_pShot);
  c.m_pShot->m_sFormationParam[0] = 8;
  c.m_pShot->m_nPower = 500;
  // Adjust gives m_vParams the length its kind calls for, so it has to run before the list is
  // indexed; a new command's list is empty. The move and shot set above survive it.
  c.Adjust();
  c.m_vParams[0] = 1;
  c.m_vParams[1] = 26;
  c.m_vFlows.resize(1);
  cEdFlow& f = c.m_vFlows[0];
  f.m_cId = 3;
  f.m_vCommands.resize(2);
  f.m_vCommands[0].m_cKind = CMD_MESSAGE;
  f.m_vCommands[0].m_strText.Set("hello");
  f.m_vCommands[0].Adjust();
  f.m_vCommands[0].m_vParams[9] = 1;
  f.m_vCommands[1].m_cKind = CMD_SHOT;
  // The shot object of this nested command comes from Adjust, and CopiesAreDeep relies on it being
  // there.
  f.m_vCommands[1].Adjust();
  return c;
}

}  // namespace

TEST(CommandRecord, DefaultsAndLayout) {
  cEdCommand d;
  EXPECT_EQ(d.m_bSoundOnScreen, 1);
  EXPECT_EQ(d.m_cKind, 0);
  EXPECT_TRUE(d.m_vParams.empty());
  EXPECT_FALSE(d.m_pMove);
  EXPECT_FALSE(d.m_pShot);

  cEdCommand c;
  c.m_cKind = CMD_GAME_WAIT;
  c.m_sTime = 12;
  c.m_sAnime = 0;
  c.m_strText.Set("ab");
  c.m_vParams.assign(1, 25);
  CmdBytes want;
  want.kind = CMD_GAME_WAIT;
  want.time = 12;
  want.text = "ab";
  want.params = {25};
  // Comparing with hand-built bytes catches a wrong field order or width, which a round trip would
  // hide if reading made the same mistake.
  EXPECT_EQ(WriteToBytes(c), want.Bytes());
}

TEST(CommandRecord, RoundTripOfEveryPart) {
  cEdCommand c = Rich();
  cEdCommand back;
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(c)), 1);
  EXPECT_TRUE(back == c);
  // Stops the test when either pointer is null, since the next lines dereference both.
  ASSERT_TRUE(back.m_pMove && back.m_pShot);
  EXPECT_EQ(back.m_pMove->m_sDistance, 77);
  EXPECT_EQ(back.m_pShot->m_nPower, 500);
  EXPECT_STREQ(back.m_strText.GetStr(), "テキスト\r\nline");
  ASSERT_EQ(back.m_vFlows.Size(), 1);
  EXPECT_STREQ(back.m_vFlows[0].m_vCommands[0].m_strText.GetStr(), "hello");
}

TEST(CommandRecord, CopiesAreDeep) {
  cEdCommand src = Rich();
  cEdCommand copied(src);
  cEdCommand assigned;
  assigned = src;
  // The copy constructor and the assignment operator must both duplicate the objects, including
  // those inside nested flows, so both results pass the same checks.
  for (cEdCommand* c : {&copied, &assigned}) {
    EXPECT_TRUE(*c == src);
    EXPECT_NE(c->m_pMove.get(), src.m_pMove.get());
    EXPECT_NE(c->m_pShot.get(), src.m_pShot.get());
    ASSERT_TRUE(c->m_vFlows[0].m_vCommands[1].m_pShot);
    EXPECT_NE(c->m_vFlows[0].m_vCommands[1].m_pShot.get(), src.m_vFlows[0].m_vCommands[1].m_pShot.get());
    // A use count of 1 shows that src shares its shot with neither copy.
    EXPECT_EQ(src.m_pShot.use_count(), 1);
    // Writes through the copy must not reach src: its power stays 500 and its distance 77, and the
    // two commands now differ.
    c->m_pShot->m_nPower = 1;
    c->m_pMove->m_sDistance = 1;
    EXPECT_EQ(src.m_pShot->m_nPower, 500);
    EXPECT_EQ(src.m_pMove->m_sDistance, 77);
    EXPECT_TRUE(*c != src);
  }
  // Vectors of commands copy deeply too.
  cCheckedVector<cEdCommand> v(2, src), w;
  w = v;
  EXPECT_NE(w[1].m_pShot.get(), v[1].m_pShot.get());
  // Assigning a command without objects releases the target's.
  cEdCommand bare;
  // The target still owns a move and a shot here, so an assignment that skipped null sources would
  // leave them behind.
  assigned = bare;
  EXPECT_FALSE(assigned.m_pMove);
  EXPECT_FALSE(assigned.m_pShot);
  // ... and one with objects gives a command without them objects of its own.
  bare = src;
  ASSERT_TRUE(bare.m_pShot);
  bare.m_pShot->m_cCount = 9;
  EXPECT_EQ(src.m_pShot->m_cCount, 0);
  // Self-assignment keeps everything.
  cEdCommand& self = src;
  // An assignment that released its objects before copying would destroy its own source here; the
  // power of 500 has to survive.
  src = self;
  EXPECT_EQ(src.m_pShot->m_nPower, 500);
}

TEST(CommandRecord, EqualityCoversEveryPart) {
  cEdCommand a = Rich();
  struct Case {
    const char* what;
    // Plain function pointers are enough because none of the lambdas captures anything.
    void (*change)(cEdCommand&);
  } cases[] = {
      {"text", [](cEdCommand& c) { c.m_strText.Set("x"); }},
      {"move field", [](cEdCommand& c) { c.m_pMove->m_bInertia = 1; }},
      {"move missing", [](cEdCommand& c) { c.m_pMove.reset(); }},
      {"shot field", [](cEdCommand& c) { c.m_pShot->m_cReservedA = 1; }},
      {"parameter", [](cEdCommand& c) { c.m_vParams[1] = 2; }},
      {"parameter count", [](cEdCommand& c) { c.m_vParams.push_back(0); }},
      {"nested flow", [](cEdCommand& c) { c.m_vFlows[0].m_vCommands[0].m_vParams[9] = 0; }},
      {"animation", [](cEdCommand& c) { c.m_sAnime = 7; }},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so the changes do not add up, and the equality check shows
    // that the later difference comes from that one change. The "move missing" case also makes the
    // comparison meet a null pointer on one side only.
    cEdCommand b(a);
    EXPECT_TRUE(a == b) << c.what;
    c.change(b);
    EXPECT_TRUE(a != b) << c.what;
  }
}

TEST(CommandRecord, OptionalObjectsOnDisk) {
  // An empty pointer is written as a single int32 0, and reading it empties the
  // pointer even when the record held an object.
  cEdCommand c;
  c.m_cKind = CMD_WAIT;
  CmdBytes want;
  want.kind = CMD_WAIT;
  EXPECT_EQ(WriteToBytes(c), want.Bytes());
  // The record starts out full, so empty members can only result from the read clearing them.
  // CMD_WAIT needs neither object, so none is created in their place.
  cEdCommand holder = Rich();
  holder.m_cNumbering = 0;
  ASSERT_EQ(ReadFromBytes(holder, DATA_VERSION, want.Bytes()), 1);
  EXPECT_FALSE(holder.m_pMove);
  EXPECT_FALSE(holder.m_pShot);
  EXPECT_TRUE(holder.m_vFlows.empty());
}

TEST(CommandRecord, BadInputReadSoundly) {
  // An invalid kind becomes 0 with an empty list, whereas a valid kind has its list padded or cut
  // to fit: CMD_JUMP goes from 1 entry to 5, CMD_TURN from 3 to 1. The numbering is a signed byte
  // in the record, so a stored 255 comes back as 255 - 256 = -1.
  struct Case {
    const char* what;
    int numbering, kind;
    std::vector<int32_t> params;
    int wantNumbering, wantKind, wantParams;
    bool wantMove, wantShot;
  } cases[] = {
      {"kind beyond the character table", 0, 40, {1, 2, 3}, 0, 0, 0, false, false},
      {"negative kind", 0, -1, {1}, 0, 0, 0, false, false},
      {"kind beyond the item table", 1, 22, {1, 2}, 1, 0, 0, false, false},
      // Every numbering byte but 0 is the item numbering, and stays as it was.
      {"numbering 5, item game wait", 5, 3, {}, 5, 3, 1, false, false},
      {"numbering 255, item warp", 255, 5, {}, -1, 5, 0, true, false},
      {"numbering 2, kind beyond the item table", 2, 22, {1}, 2, 0, 0, false, false},
      {"move kind stored without its move", 0, CMD_MOVE_CIRCLE, {}, 0, CMD_MOVE_CIRCLE, 0, true, false},
      {"warp without its move", 0, CMD_WARP, {}, 0, CMD_WARP, 0, true, false},
      {"item warp without its move", 1, 5, {}, 1, 5, 0, true, false},
      {"summon without its shot", 0, CMD_SUMMON_ITEM, {}, 0, CMD_SUMMON_ITEM, 0, false, true},
      {"parameter list too short", 0, CMD_JUMP, {4}, 0, CMD_JUMP, 5, false, false},
      {"parameter list too long", 0, CMD_TURN, {1, 2, 3}, 0, CMD_TURN, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CmdBytes b;
    b.numbering = c.numbering;
    b.kind = c.kind;
    b.params = c.params;
    cEdCommand r;
    ASSERT_EQ(ReadFromBytes(r, DATA_VERSION, b.Bytes()), 1);
    EXPECT_EQ(r.m_cNumbering, c.wantNumbering);
    EXPECT_EQ(r.m_cKind, c.wantKind);
    EXPECT_EQ(r.m_vParams.Size(), c.wantParams);
    EXPECT_EQ(static_cast<bool>(r.m_pMove), c.wantMove);
    EXPECT_EQ(static_cast<bool>(r.m_pShot), c.wantShot);
    if (r.m_pMove) {
      // An object that the kind needs but the file lacks is created with default values.
      EXPECT_TRUE(*r.m_pMove == cEdMove());
    }
    if (r.m_pShot) {
      EXPECT_TRUE(*r.m_pShot == cEdShot());
    }
    // The next write keeps what the read kept.
    cEdCommand again;
    ASSERT_EQ(ReadFromBytes(again, DATA_VERSION, WriteToBytes(r)), 1);
    EXPECT_EQ(again.m_cNumbering, c.wantNumbering);
    EXPECT_EQ(again.m_cKind, c.wantKind);
  }
}

TEST(CommandRecord, DamagedCommandsAreRefused) {
  testing_support::ReportCapture cap;
  CmdBytes ok;
  ok.kind = CMD_TURN;
  ok.params = {1};
  // Ends with the parameter count 1 and the single parameter, 4 bytes each, so cutting 8 bytes
  // removes both. The move flag starts at byte 24, so 25 bytes keep just one of its four. A count
  // of 1 << 29 would need 2^31 bytes, one more than an int32 can hold, so a size check done in 32
  // bits would overflow.
  std::string good = ok.Bytes();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"parameter count beyond the file", good.substr(0, good.size() - 8) + I32(1 << 29) + I32(1)},
      {"negative parameter count", good.substr(0, good.size() - 8) + I32(-1)},
      {"file ends inside the parameters", good.substr(0, good.size() - 2)},
      {"file ends at the move flag", good.substr(0, 4 + 12 + 4 + 4 + 1)},
      {"move record damaged", good.substr(0, 24) + I32(1) + I32(99)},
  };
  for (const Case& c : cases) {
    cEdCommand r;
    EXPECT_EQ(ReadFromBytes(r, DATA_VERSION, c.bytes), 0) << c.what;
  }
  EXPECT_TRUE(cap.HasLineContaining("damaged data file"));
  cEdCommand r;
  // The undamaged bytes must read, otherwise the cases above might fail for some reason other than
  // their damage.
  ASSERT_EQ(ReadFromBytes(r, DATA_VERSION, good), 1);
}

TEST(CommandRecord, NestingIsBounded) {
  // An item flow change whose flow holds another flow change, n levels deep.
  auto nested = [](int levels) {
    std::string bytes;
    // Builds from the inside out: each round wraps the bytes so far as the only command of a new
    // flow, and the first round stores a command count of 0.
    for (int i = 0; i < levels; ++i) {
      CmdBytes b;
      b.numbering = CMD_NUMBERING_ITEM;
      b.kind = ITEM_CMD_FLOW_CHANGE;
      b.params = {0, 0};
      std::string inner = bytes.empty() ? I32(0) : I32(1) + bytes;
      // One flow: its field count 8, eight one-byte fields (six zeros, 3 and 0), a closing int32,
      // then empty condition and key condition lists ahead of the commands.
      b.flows = I32(1) + I32(8) + Zeros(6) + I8(3) + I8(0) + I32(0) + I32(0) + I32(0) + inner;
      bytes = b.Bytes();
    }
    return bytes;
  };
  cEdCommand r;
  ASSERT_EQ(ReadFromBytes(r, DATA_VERSION, nested(3)), 1);
  ASSERT_EQ(r.m_vFlows.Size(), 1);
  ASSERT_EQ(r.m_vFlows[0].m_vCommands.Size(), 1);
  EXPECT_EQ(r.m_vFlows[0].m_vCommands[0].m_vFlows.Size(), 1);
  cEdCommand again;
  ASSERT_EQ(ReadFromBytes(again, DATA_VERSION, WriteToBytes(r)), 1);
  EXPECT_TRUE(again == r);

  testing_support::ReportCapture cap;
  cEdCommand deep;
  // Depth 3 is accepted and 40 refused, so the bound lies between them. Without one, a file could
  // drive the nested reads as deep as it liked.
  EXPECT_EQ(ReadFromBytes(deep, DATA_VERSION, nested(40)), 0);
  EXPECT_TRUE(cap.HasLineContaining("nested deeper"));
  // The count is back to zero afterwards: a plain command still reads.
  ASSERT_EQ(ReadFromBytes(deep, DATA_VERSION, nested(1)), 1);
}
