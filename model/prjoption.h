// Project-wide editing options (data\PrjOption.dat): the template block,
// chara and item for new palette data, the default inheritance of the three
// situations, the game program for test play and the handling of stage files
// of an older version.
#pragma once

#include <cstdint>

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"
#include "model/system_listio.h"

enum { PLACE_BLOCK = 0, PLACE_CHARA = 1, PLACE_ITEM = 2, PLACE_KINDS = 3 };
// Situations: new data in a stage palette, common-palette data placed,
// stage-palette data placed.
enum { INHERIT_NEW = 0, INHERIT_COMMON = 1, INHERIT_STAGE = 2, INHERIT_SITUATIONS = 3 };

// Default inherit flags, one per property group: what SetInherit takes.
typedef cCheckedVector<char> cFlagList;

class cEdPrjOption : public cFieldRecord {
 public:
  cEdBlock m_DefBlock;
  cEdChara m_DefChara;
  cEdItem m_DefItem;
  int32_t m_nSrcNewBlock = 0, m_nSrcNewChara = 0, m_nSrcNewItem = 0;
  int32_t m_nSrcCommonBlock = 0, m_nSrcCommonChara = 0, m_nSrcCommonItem = 0;
  int32_t m_nSrcStageBlock = 0, m_nSrcStageChara = 0, m_nSrcStageItem = 0;
  cFlagList m_bbNewBlock, m_bbNewChara, m_bbNewItem;
  cFlagList m_bbCommonBlock, m_bbCommonChara, m_bbCommonItem;
  cFlagList m_bbStageBlock, m_bbStageChara, m_bbStageItem;
  int32_t m_bAutoGamePath = 0;
  cString m_strGamePath;
  int32_t m_nOldStageFiles = 0;  // 0 move to data\stg4\old_ver\, 1 leave, 2 delete

  cEdPrjOption();
  void SetDefault();
  void Init() { SetDefault(); }
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Adjust() {}

  // The DefInheritCheck list and the starting link source of a situation and kind.
  cFlagList& Flags(int nSituation, int nKind);
  int32_t& Source(int nSituation, int nKind);
  static int GroupCount(int nKind);

 private:
  void Upgrade(int nVersion);
  void InsertFlag(int nKind, int k);

  cString m_strRetired;  // texts of older layouts, read and forgotten
};

extern const char* const OldStageFileChoices[];
