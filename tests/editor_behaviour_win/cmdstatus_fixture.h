// Small databases, palettes and variable names of our own for the dialogs of kinds 22 to
// 36 to list, put in place for a scope and taken out again.
#pragma once

#include <string>
#include <utility>

#include "editor/behaviour/varrename.h"
#include "model/database_set.h"
#include "model/placeable_item.h"
#include "model/placeable_palette.h"

namespace cmdtest {

// nCount elements named "<prefix>0", "<prefix>1", ...
template <class T>
cCheckedVector<T> Named(const std::string& prefix, int nCount) {
  cCheckedVector<T> v;
  for (int i = 0; i < nCount; ++i) {
    T e;
    e.m_strName.Set((prefix + std::to_string(i)).c_str());
    v.push_back(e);
  }
  return v;
}

template <class T>
class cSwapped {
 public:
  cSwapped(cCheckedVector<T>& slot, cCheckedVector<T> v) : m_slot(slot), m_old(std::move(slot)) {
    m_slot = std::move(v);
  }
  ~cSwapped() { m_slot = std::move(m_old); }
  cSwapped(const cSwapped&) = delete;
  cSwapped& operator=(const cSwapped&) = delete;

 private:
  cCheckedVector<T>& m_slot;
  cCheckedVector<T> m_old;
};

// Every database the dialogs of kinds 25 to 35 list, with a few named elements each.
struct cCmdDatabases {
  cSwapped<cEdAnimeSet> animeSets{Database.m_vAnimeSet, Named<cEdAnimeSet>("set", 3)};
  cSwapped<cEdAnime> animes{Database.m_vAnime, Named<cEdAnime>("anime", 4)};
  cSwapped<cEdBmpCharaExc> bmps{Database.m_vBmpCharaExc, Named<cEdBmpCharaExc>("bmp", 4)};
  cSwapped<cEdEffect> effects{Database.m_vEffect, Named<cEdEffect>("effect", 4)};
  cSwapped<cEdCharaEffect> charaEffects{Database.m_vCharaEffect, Named<cEdCharaEffect>("ce", 3)};
  cSwapped<cEdScrEffect> scrEffects{Database.m_vScrEffect, Named<cEdScrEffect>("se", 3)};
  cSwapped<cEdPicture> pictures{Database.m_vPicture, Named<cEdPicture>("pic", 4)};
  cSwapped<cEdSound> sounds{Database.m_vSound, Named<cEdSound>("snd", 4)};
  cSwapped<cEdBgm> bgms{Database.m_vBgm, Named<cEdBgm>("bgm", 3)};
};

// Common and stage variable names "c0".., "s0".. for the scope.
struct cCmdVarNames {
  cSwapped<cEdVarName> common{VariableNames(VAR_SCOPE_COMMON), Named<cEdVarName>("c", 256)};
  cSwapped<cEdVarName> stage{VariableNames(VAR_SCOPE_STAGE), Named<cEdVarName>("s", 255)};
};

// A common palette of items "item0".."item3" and a stage palette of two, for the scope.
class cCmdItemPalettes {
 public:
  cCmdItemPalettes() : m_common(Named<cEdItem>("item", 4)), m_stage(Named<cEdItem>("stageitem", 2)) {
    PALETTEVECTORS c, s;
    c.lpItems = &m_common;
    s.lpItems = &m_stage;
    m_oldCommon = SetCommonPalette(c);
    m_oldStage = SetStagePalette(s);
  }
  ~cCmdItemPalettes() {
    SetCommonPalette(m_oldCommon);
    SetStagePalette(m_oldStage);
  }
  cCmdItemPalettes(const cCmdItemPalettes&) = delete;
  cCmdItemPalettes& operator=(const cCmdItemPalettes&) = delete;

 private:
  cCheckedVector<cEdItem> m_common, m_stage;
  PALETTEVECTORS m_oldCommon, m_oldStage;
};

}  // namespace cmdtest
