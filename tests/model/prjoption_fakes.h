// Stand-in template records for the project options in tests.
#pragma once

#include <memory>

#include "model/prjoption.h"

namespace {

// Stand-ins for the template block, chara and item: a graphic number and
// inherit flags, stored as a record block followed by the flags.
class cFakeTemplate : public cFieldRecord {
 public:
  int32_t m_nGraphic = 0;
  cByteList m_bbInherit;
  explicit cFakeTemplate(int nGroups = 0) : m_bbInherit(nGroups) {
    DefineFields(DATA_VERSION);
    Clear();
  }
  void DefineFields(int) override {
    ClearFields();
    AddField(&m_nGraphic);
  }
  int Read(FILE* fp) override { return ReadRecordBlock(*this, fp) && ReadByteList(fp, m_bbInherit); }
  int Write(FILE* fp) override { return cFieldRecord::Write(fp) && WriteByteList(fp, m_bbInherit); }
};

class cFakeTemplates : public cPrjTemplates {
 public:
  cFakeTemplate r[3] = {cFakeTemplate(BLOCK_GROUPS), cFakeTemplate(CHARA_GROUPS), cFakeTemplate(ITEM_GROUPS)};
  std::unique_ptr<cPrjTemplates> Clone() const override { return std::unique_ptr<cPrjTemplates>(new cFakeTemplates(*this)); }
  void SetDefault() override {
    for (auto& t : r) {
      t.Clear();
      t.m_nGraphic = 1;
    }
  }
  int Read(FILE* fp) override { return r[0].Read(fp) && r[1].Read(fp) && r[2].Read(fp); }
  int Write(FILE* fp) override { return r[0].Write(fp) && r[1].Write(fp) && r[2].Write(fp); }
  void ClearInherit() override {
    for (auto& t : r) t.m_bbInherit.SetAll(0);
  }
};

inline cFakeTemplates& Fakes(cEdPrjOption& o) { return static_cast<cFakeTemplates&>(*o.m_pTemplates); }

struct ScopedFakes {
  PrjTemplatesFactory old;
  ScopedFakes() { old = SetPrjTemplatesFactory([] { return std::unique_ptr<cPrjTemplates>(new cFakeTemplates); }); }
  ~ScopedFakes() { SetPrjTemplatesFactory(old); }
};

}  // namespace
