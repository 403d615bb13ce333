/*
 * Checks how the database element classes behave when they are created, reset, copied, saved and
 * loaded. Live elements are filled with distinct values, saved, loaded and saved again, while
 * older data versions are imitated by files put together byte by byte. Such a file holds the
 * version, the number of elements and then each element, whose part of counted fields and strings
 * may be followed by a counted sub-list of further parts. The upgrade tests choose versions on
 * both sides of a format change and look at what is read, replaced or left at its default.
 */
#include "model/database_elements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::I8;
using testing_support::I16;
using testing_support::I32;
using testing_support::Str;

namespace {

// A record part: the stored fields (already encoded) and strings.
std::string Part(int nFields, const std::string& fields, std::initializer_list<std::string> strings) {
  // The first number counts fields, not bytes, and nothing here compares it with the encoded data,
  // so the caller must keep the two in step. An array counts as one field: a kind and five
  // parameters make 2, though they take six ints.
  std::string s = I32(nFields) + fields + I32(static_cast<int32_t>(strings.size()));
  for (const std::string& t : strings) s += Str(t);
  return s;
}
std::string Ints(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) s += I32(v);
  return s;
}

// Gives every registered field and string a value of its own, none a default.
void FillAll(cFieldRecord& r, int seed) {
  for (int i = 0; i < r.FieldCount(); ++i) {
    const FIELDDATA& f = r.Field(i);
    for (int k = 0; k < f.nCount; ++k) {
      // Seed 0 gives 3 for the first value of the first field; seed 2, field 1, array element 4
      // gives 200 + 10 + 4 + 3 = 217. A one-byte field keeps only the low byte, so 217 is stored
      // there as -39.
      int v = seed * 100 + i * 10 + k + 3;
      // The registered pointer leads to the element's own member, and the step is the field's
      // width, so arrays are filled entry by entry. Sub-lists are not reached this way; callers
      // fill their elements separately.
      char* p = static_cast<char*>(f.lpData) + k * f.nWidth;
      if (f.nWidth == 1) *reinterpret_cast<int8_t*>(p) = static_cast<int8_t>(v);
      if (f.nWidth == 2) *reinterpret_cast<int16_t*>(p) = static_cast<int16_t>(v);
      if (f.nWidth == 4) *reinterpret_cast<int32_t*>(p) = v;
    }
  }
  // Seed and index are both in the text, so strings read back in the wrong order or from the wrong
  // element show up. The byte 0x5C is also the ASCII backslash, which byte-wise text handling can
  // mistake for one.
  for (int i = 0; i < r.StringCount(); ++i)
    r.String(i).lpString->Format("text %d-%d \x95\x5C", seed, i);  // ends in a 0x5C trail byte
}

// Writes v, reads it into fresh elements and writes that again: the two
// files must be the same bytes, and differ from a file of default elements.
template <class T>
void ExpectRoundTrip(cCheckedVector<T>& v) {
  TempDir dir;
  std::string a = dir.File("a.dat"), b = dir.File("b.dat"), d = dir.File("d.dat");
  // A failed ASSERT returns from this helper only, so the calling test still goes on to its next
  // class.
  ASSERT_EQ(SaveRecordVector(a.c_str(), v), 1);
  cCheckedVector<T> back;
  ASSERT_EQ(LoadRecordVector(a.c_str(), back), 1);
  ASSERT_EQ(back.Size(), v.Size());
  ASSERT_EQ(SaveRecordVector(b.c_str(), back), 1);
  // A field that is written but not read back would have its default in the second file, and the
  // bytes would differ.
  EXPECT_EQ(ReadFile(a), ReadFile(b));
  // As many elements as in v, so the element counts agree and the difference has to come from what
  // the elements hold.
  cCheckedVector<T> defaults(v.size());
  ASSERT_EQ(SaveRecordVector(d.c_str(), defaults), 1);
  EXPECT_NE(ReadFile(a), ReadFile(d));
  // A copy is independent of its source and compares equal field by field.
  cCheckedVector<T> copy(v);
  cCheckedVector<T> assigned;
  // Assignment goes into a vector that already exists, a separate path from the copy constructor
  // above, so both are compared.
  assigned = v;
  for (int i = 0; i < v.Size(); ++i) {
    EXPECT_EQ(copy[i].Compare(v[i]), 1);
    EXPECT_EQ(assigned[i].Compare(v[i]), 1);
  }
}

// Loads one element of T from a file of the given version and element bytes.
template <class T>
T ReadOne(int version, const std::string& element) {
  TempDir dir;
  std::string path = dir.File("old.dat");
  WriteFile(path, I32(version) + I32(1) + element);
  cCheckedVector<T> v;
  // EXPECT and not ASSERT, since ASSERT needs a function returning void. The version in the
  // message tells which case of a table failed.
  EXPECT_EQ(LoadRecordVector(path.c_str(), v), 1) << version;
  // After a failed load the vector may be empty; a default element then keeps the callers from
  // indexing past its end.
  return v.empty() ? T() : v[0];
}

std::string Frame(int32_t frame, int32_t time, int32_t cmd) { return Part(3, Ints({frame, time, cmd}), {}); }
// An animation with no fields, only a name, followed by its frame count and frames. Frames are
// numbered from 1 and each has time 7, which differs from the default of 1, so a frame that was
// not read is noticed.
std::string AnimeV54(const std::string& name, int frames) {
  std::string s = Part(0, "", {name}) + I32(frames);
  for (int i = 0; i < frames; ++i) s += Frame(i + 1, 7, 1);
  return s;
}

}  // namespace

TEST(DatabaseElements, DefaultsOfEveryClass) {
  cEdAnime anime;
  EXPECT_EQ(anime.m_cSampleKind, 1);
  ASSERT_EQ(anime.m_vFrame.Size(), 1);
  EXPECT_EQ(anime.m_vFrame[0].m_nTime, 1);

  cEdAnimeSet set;
  EXPECT_EQ(set.m_nInvincibleShift, 4);
  EXPECT_EQ(set.m_nBlockShift, 8);
  ASSERT_EQ(set.m_vMotion.Size(), 4);
  EXPECT_STREQ(set.m_vMotion[0].m_strName.GetStr(), "立ち");
  EXPECT_STREQ(set.m_vMotion[3].m_strName.GetStr(), "飛行移動");

  cEdSwordType sword;
  ASSERT_EQ(sword.m_vPos.Size(), 1);
  EXPECT_EQ(sword.m_vPos[0].m_bMirrorX, 1);
  EXPECT_EQ(sword.m_vPos[0].m_bMirrorY, 0);
  EXPECT_EQ(sword.m_vPos[0].m_nTime, 1);
  // A position made on its own has time 0, so the 1 checked above comes from the sword type that
  // holds it.
  EXPECT_EQ(cEdSwordPos().m_nTime, 0);

  cEdEffect effect;
  EXPECT_EQ(effect.m_nWidth, 32);
  EXPECT_EQ(effect.m_nHeight, 32);
  EXPECT_TRUE(effect.m_vFrame.empty());
  EXPECT_EQ(cEdEffectFrame().m_nTime, 1);

  EXPECT_EQ(cEdBmpCharaExc().m_nGiantSize, 2);
  EXPECT_EQ(cEdCharaEffect().m_nKind, 1);
  EXPECT_EQ(cEdScrEffect().m_nKind, 1);
}

// Init does not treat all sub-lists alike. An animation set goes back to four motions with their
// standard names but keeps the frames of those it had, an effect keeps its frame list whole, and a
// sword type drops to a single position. Plain fields return to their defaults in the set and the
// effect.
TEST(DatabaseElements, InitKeepsWhatTheSpecialListsHold) {
  cEdAnimeSet set;
  set.m_vMotion[0].m_vFrame.resize(5);
  set.m_vMotion[0].m_strName.Set("renamed");
  set.m_vMotion.resize(6);
  set.m_nFlyShift = 9;
  set.Init();
  ASSERT_EQ(set.m_vMotion.Size(), 4);
  EXPECT_EQ(set.m_vMotion[0].m_vFrame.Size(), 5);
  EXPECT_STREQ(set.m_vMotion[0].m_strName.GetStr(), "立ち");
  EXPECT_EQ(set.m_nFlyShift, 0);

  cEdEffect effect;
  effect.m_vFrame.resize(3);
  effect.m_nWidth = 5;
  effect.Init();
  EXPECT_EQ(effect.m_vFrame.Size(), 3);
  EXPECT_EQ(effect.m_nWidth, 32);

  cEdSwordType sword;
  sword.m_vPos.resize(4);
  sword.Init();
  EXPECT_EQ(sword.m_vPos.Size(), 1);
}

TEST(DatabaseElements, RoundTripOfEveryClass) {
  {
    cCheckedVector<cEdAnimeSet> v(2);
    for (int i = 0; i < 2; ++i) {
      FillAll(v[i], i);
      for (int m = 0; m < 4; ++m) {
        FillAll(v[i].m_vMotion[m], 10 + m);
        // Motion m gets m + 1 frames, so the four lists differ in length and a count taken from
        // the wrong motion would shift everything read after it.
        v[i].m_vMotion[m].m_vFrame.resize(static_cast<size_t>(m + 1));
        for (auto& f : v[i].m_vMotion[m].m_vFrame) FillAll(f, 20 + m);
      }
    }
    v[1].m_vMotion.resize(5);  // kept as stored from version 128 on
    ExpectRoundTrip(v);
  }
  {
    cCheckedVector<cEdAnime> v(2);
    // Element 0 stays at its defaults, so a default and a filled element lie side by side in one
    // file.
    FillAll(v[1], 3);
    v[1].m_vFrame.resize(3);
    FillAll(v[1].m_vFrame[2], 4);
    ExpectRoundTrip(v);
  }
  {
    cCheckedVector<cEdSwordType> v(1);
    FillAll(v[0], 1);
    v[0].m_vPos.resize(2);
    FillAll(v[0].m_vPos[0], 2);
    FillAll(v[0].m_vPos[1], 3);
    ExpectRoundTrip(v);
  }
  {
    cCheckedVector<cEdEffect> v(2);
    FillAll(v[0], 1);
    v[0].m_vFrame.resize(2);
    FillAll(v[0].m_vFrame[1], 2);
    ExpectRoundTrip(v);
  }
  // Takes the vector by value, so a temporary can be passed and then filled. These classes have no
  // sub-list to fill; seeds start at 1.
  auto flat = [](auto v) {
    for (int i = 0; i < v.Size(); ++i) FillAll(v[i], i + 1);
    ExpectRoundTrip(v);
  };
  flat(cCheckedVector<cEdBmpCharaExc>(2));
  flat(cCheckedVector<cEdCharaEffect>(2));
  flat(cCheckedVector<cEdScrEffect>(2));
  flat(cCheckedVector<cEdPicture>(2));
  flat(cCheckedVector<cEdSound>(2));
  flat(cCheckedVector<cEdBgm>(2));
}

TEST(DatabaseElements, CharaEffectLayoutOnDisk) {
  TempDir dir;
  cEdCharaEffect e;
  e.m_strName.Set("fx");
  e.m_nKind = 3;
  for (int i = 0; i < 5; ++i) e.m_nParam[i] = i + 1;
  ASSERT_EQ(e.Save(dir.File("e.dat").c_str()), 1);
  // Saving a single element writes no element count: the field count 2 follows the version
  // directly. The five parameters are one field, so the order is version, 2, kind, five ints, 1
  // and the string.
  EXPECT_EQ(ReadFile(dir.File("e.dat")), I32(543) + I32(2) + I32(3) + Ints({1, 2, 3, 4, 5}) + I32(1) + Str("fx"));
}

TEST(DatabaseElements, AnimeBeforeVersion55HasOnlyItsName) {
  cEdAnime a = ReadOne<cEdAnime>(54, AnimeV54("walk", 2));
  EXPECT_STREQ(a.m_strName.GetStr(), "walk");
  EXPECT_EQ(a.m_cSampleKind, 1);
  EXPECT_EQ(a.m_sSampleNo, 0);
  EXPECT_EQ(a.m_sSampleStart, 0);
  ASSERT_EQ(a.m_vFrame.Size(), 2);
  EXPECT_EQ(a.m_vFrame[1].m_nFrame, 2);
  EXPECT_EQ(a.m_vFrame[1].m_nTime, 7);

  // From version 55 on, three fields of two, one and two bytes come before the name. The stored
  // frame count of 0 also replaces the one frame a new animation starts with.
  cEdAnime b = ReadOne<cEdAnime>(55, Part(3, I16(12) + I8(4) + I16(3), {"run"}) + I32(0));
  EXPECT_EQ(b.m_sSampleNo, 12);
  EXPECT_EQ(b.m_cSampleKind, 4);
  EXPECT_EQ(b.m_sSampleStart, 3);
  EXPECT_TRUE(b.m_vFrame.empty());
}

TEST(DatabaseElements, AnimeSetUpgradesToFourMotions) {
  struct Case {
    int version;
    int storedMotions;
    int fields;
    int wantMotions;
    int32_t wantFly;
  } cases[] = {
      {118, 2, 2, 4, 0},  // two offsets stored; the flying one stays 0
      {127, 3, 3, 4, 6},
      {127, 6, 3, 4, 6},
      {128, 3, 3, 3, 6},  // from 128 on, as many motions as stored
      {128, 5, 3, 5, 6},
  };
  for (const Case& c : cases) {
    std::string fields = c.fields == 2 ? Ints({5, 9}) : Ints({5, 9, 6});
    std::string bytes = Part(c.fields, fields, {"set"}) + I32(c.storedMotions);
    // The motions use the name-only layout although these files are newer than version 54; their
    // part gives a field count of 0, and the sample fields are not under test. Only motion 2 has
    // three frames, so its kept list can be told from a fresh one.
    for (int m = 0; m < c.storedMotions; ++m) bytes += AnimeV54("m" + std::to_string(m), m == 2 ? 3 : 1);
    cEdAnimeSet s = ReadOne<cEdAnimeSet>(c.version, bytes);
    EXPECT_EQ(s.m_nInvincibleShift, 5) << c.version;
    EXPECT_EQ(s.m_nBlockShift, 9) << c.version;
    EXPECT_EQ(s.m_nFlyShift, c.wantFly) << c.version;
    ASSERT_EQ(s.m_vMotion.Size(), c.wantMotions) << c.version << "/" << c.storedMotions;
    EXPECT_STREQ(s.m_vMotion[0].m_strName.GetStr(), "m0");
    EXPECT_STREQ(s.m_vMotion[1].m_strName.GetStr(), "m1");
    // Below 128 the set is padded or cut to four motions: 2 stored become 4, and 6 become 4. The
    // last two take the standard names even where "m2" was stored, while the first two keep
    // theirs.
    if (c.version < 128) {
      EXPECT_STREQ(s.m_vMotion[2].m_strName.GetStr(), "飛行");
      EXPECT_STREQ(s.m_vMotion[3].m_strName.GetStr(), "飛行移動");
      if (c.storedMotions > 2) {
        EXPECT_EQ(s.m_vMotion[2].m_vFrame.Size(), 3);  // frames kept
      }
    } else {
      EXPECT_STREQ(s.m_vMotion[2].m_strName.GetStr(), "m2");
    }
  }
}

TEST(DatabaseElements, SwordPositionBefore138HasNoMirrorFlags) {
  // Sword type of version 137: no flag; one position of eight ints.
  std::string pos = Part(8, Ints({-3, 4, 2, 10, 20, 30, 40, 50}), {});
  // Version 138 puts the two mirror flags between the y value and the direction. Read by that
  // layout, the 2 and 10 here would land in the flags; instead the flags take 1 and 0, and 2 is
  // the direction.
  cEdSwordType t = ReadOne<cEdSwordType>(137, Part(0, "", {"blade", "l.bmp", "r.bmp"}) + I32(1) + pos);
  EXPECT_STREQ(t.m_strRightBmp.GetStr(), "r.bmp");
  ASSERT_EQ(t.m_vPos.Size(), 1);
  const cEdSwordPos& p = t.m_vPos[0];
  EXPECT_EQ(p.m_nX, -3);
  EXPECT_EQ(p.m_nY, 4);
  EXPECT_EQ(p.m_bMirrorX, 1);
  EXPECT_EQ(p.m_bMirrorY, 0);
  EXPECT_EQ(p.m_nDir, 2);
  EXPECT_EQ(p.m_nTime, 50);

  // The flags 0 and 1 are the reverse of what an older file gives, so they can only have come from
  // the file.
  std::string pos138 = Part(10, Ints({1, 2, 0, 1, 3, 4, 5, 6, 7, 8}), {});
  cEdSwordType u = ReadOne<cEdSwordType>(138, Part(0, "", {"b", "", ""}) + I32(1) + pos138);
  EXPECT_EQ(u.m_vPos[0].m_bMirrorX, 0);
  EXPECT_EQ(u.m_vPos[0].m_bMirrorY, 1);
  EXPECT_EQ(u.m_vPos[0].m_nTime, 8);
}

TEST(DatabaseElements, SameAsFileFlagStartsOverBefore153) {
  // Each class with the versions around its gates; the file always holds flag 1 where it can.
  struct Case {
    // Being stored and being believed are separate gates: a picture has the flag in its file from
    // 151 and a bitmap from 152, yet a stored 1 is read as 0 until 153.
    const char* cls;
    int version;
    int want;
  } cases[] = {
      {"picture", 150, 0}, {"picture", 151, 0}, {"picture", 152, 0}, {"picture", 153, 1},
      {"sound", 152, 0},   {"sound", 153, 1},   {"bgm", 152, 0},     {"bgm", 153, 1},
      {"bmp", 151, 0},     {"bmp", 152, 0},     {"bmp", 153, 1},     {"bmp", 172, 1},
      {"sword", 152, 0},   {"sword", 153, 1},   {"effect", 150, 0},  {"effect", 152, 0},
      {"effect", 153, 1},
  };
  for (const Case& c : cases) {
    std::string cls = c.cls;
    int v = c.version;
    std::string flag = I32(1);
    int got = -1;
    if (cls == "picture" || cls == "sound" || cls == "bgm") {
      std::string bytes = v >= 151 ? Part(1, flag, {"n", "f"}) : Part(0, "", {"n", "f"});
      if (cls == "picture") got = ReadOne<cEdPicture>(v, bytes).m_bSameAsFile;
      if (cls == "sound") got = ReadOne<cEdSound>(v, bytes).m_bSameAsFile;
      if (cls == "bgm") got = ReadOne<cEdBgm>(v, bytes).m_bSameAsFile;
    } else if (cls == "bmp") {
      std::string fields = (v >= 152 ? flag : "") + (v >= 172 ? Ints({1, 5}) : "");
      // Each comparison counts as 0 or 1, so the field count is 0 at version 151, 1 at 152 and 3
      // at 172, matching the bytes joined above.
      int n = (v >= 152) + (v >= 172) * 2;
      cEdBmpCharaExc b = ReadOne<cEdBmpCharaExc>(v, Part(n, fields, {"n", "f"}));
      got = b.m_bSameAsFile;
      EXPECT_EQ(b.m_bGiant, v >= 172 ? 1 : 0) << v;
      EXPECT_EQ(b.m_nGiantSize, v >= 172 ? 5 : 2) << v;
      EXPECT_STREQ(b.m_strFile.GetStr(), "f") << v;
    } else if (cls == "sword") {
      got = ReadOne<cEdSwordType>(v, Part(1, flag, {"n", "l", "r"}) + I32(0)).m_bSameAsFile;
    } else {
      // The flag comes first, ahead of width, height and the giant setting, so a wrong gate would
      // shift the width away from 16.
      std::string fields = (v >= 151 ? flag : "") + Ints({16, 24, 1});
      cEdEffect e = ReadOne<cEdEffect>(v, Part(3 + (v >= 151), fields, {"n", "f"}) + I32(1) + Part(2, Ints({6, 9}), {}));
      got = e.m_bSameAsFile;
      EXPECT_EQ(e.m_nWidth, 16) << v;
      EXPECT_EQ(e.m_bAllowGiant, 1) << v;
      ASSERT_EQ(e.m_vFrame.Size(), 1);
      EXPECT_EQ(e.m_vFrame[0].m_nTime, 9);
    }
    EXPECT_EQ(got, c.want) << c.cls << " " << c.version;
  }
}

TEST(DatabaseElements, EffectParametersTakeCatalogueDefaultsUpTo510) {
  struct Case {
    bool chara;
    int version;
    int kind;
    // The file holds 11 to 15 in every case, so a replaced parameter stands out. Up to 510 the
    // kind decides which one is replaced: character kind 4 has its fifth set to 2, kind 10 its
    // fourth, and kind 3 none. From 511 on all five stay as stored.
    int32_t want[5];
  } cases[] = {
      {true, 510, 4, {11, 12, 13, 14, 2}},  {true, 510, 5, {11, 12, 13, 14, 2}},
      {true, 510, 10, {11, 12, 13, 2, 15}}, {true, 510, 3, {11, 12, 13, 14, 15}},
      {true, 511, 4, {11, 12, 13, 14, 15}}, {true, 511, 10, {11, 12, 13, 14, 15}},
      {false, 510, 6, {11, 12, 13, 14, 8}}, {false, 510, 7, {11, 12, 13, 14, 10}},
      {false, 510, 10, {11, 12, 13, 8, 15}}, {false, 510, 4, {11, 12, 13, 14, 15}},
      {false, 511, 7, {11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    std::string bytes = Part(2, I32(c.kind) + Ints({11, 12, 13, 14, 15}), {"fx"});
    int32_t got[5];
    if (c.chara) {
      cEdCharaEffect e = ReadOne<cEdCharaEffect>(c.version, bytes);
      std::memcpy(got, e.m_nParam, sizeof got);
    } else {
      cEdScrEffect e = ReadOne<cEdScrEffect>(c.version, bytes);
      // Copies exactly five 32-bit values, so the parameter array must keep that size and type in
      // both classes.
      std::memcpy(got, e.m_nParam, sizeof got);
    }
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(got[i], c.want[i]) << (c.chara ? "chara" : "screen") << " v" << c.version << " kind " << c.kind
                                   << " param " << i + 1;
  }
}

TEST(DatabaseElements, DamagedSubListIsRefused) {
  // An animation whose frame count runs past the end of the file.
  ReportCapture cap;
  TempDir dir;
  std::string path = dir.File("bad.dat");
  // The animation itself is whole; only its frame count of 1000000 has no data behind it, so the
  // failure arises inside the sub-list.
  WriteFile(path, I32(543) + I32(1) + Part(3, I16(1) + I8(1) + I16(0), {"a"}) + I32(1000000));
  cCheckedVector<cEdAnime> v(1);
  v[0].m_strName.Set("keep");
  EXPECT_EQ(LoadRecordVector(path.c_str(), v), 0);
  // The target held an element before the load. A refused file must leave it untouched, not
  // emptied or half replaced.
  EXPECT_STREQ(v[0].m_strName.GetStr(), "keep");
  EXPECT_TRUE(cap.HasLineContaining("bad.dat"));
}
