// Project-wide editing options (data\PrjOption.dat): the template block,
// chara and item for new palette data, the default inheritance of the three
// situations, the game program for test play and the handling of stage files
// of an older version.
#pragma once

#include <cstdint>
#include <memory>

#include "model/system_listio.h"

enum { PLACE_BLOCK = 0, PLACE_CHARA = 1, PLACE_ITEM = 2, PLACE_KINDS = 3 };
// Situations: new data in a stage palette, common-palette data placed,
// stage-palette data placed.
enum { INHERIT_NEW = 0, INHERIT_COMMON = 1, INHERIT_STAGE = 2, INHERIT_SITUATIONS = 3 };
// Property groups of blocks, charas and items.
enum { BLOCK_GROUPS = 11, CHARA_GROUPS = 37, ITEM_GROUPS = 13 };

// The template block, chara and item that the placeable records supply;
// the options only keep them and store them in their file.
class cPrjTemplates {
 public:
  virtual ~cPrjTemplates() = default;
  virtual std::unique_ptr<cPrjTemplates> Clone() const = 0;
  // Each record's defaults, then its graphic number 1.
  virtual void SetDefault() = 0;
  // Block, chara and item in their own layouts, in that order.
  virtual int Read(FILE* fp) = 0;
  virtual int Write(FILE* fp) = 0;
  // The templates never inherit: every m_bbInherit flag 0.
  virtual void ClearInherit() = 0;
};

typedef std::unique_ptr<cPrjTemplates> (*PrjTemplatesFactory)();
// Installed once at start-up by the placeable records; returns the previous one.
PrjTemplatesFactory SetPrjTemplatesFactory(PrjTemplatesFactory fn);

class cEdPrjOption : public cFieldRecord {
 public:
  std::unique_ptr<cPrjTemplates> m_pTemplates;  // null while no factory is installed
  int32_t m_nSrcNewBlock = 0, m_nSrcNewChara = 0, m_nSrcNewItem = 0;
  int32_t m_nSrcCommonBlock = 0, m_nSrcCommonChara = 0, m_nSrcCommonItem = 0;
  int32_t m_nSrcStageBlock = 0, m_nSrcStageChara = 0, m_nSrcStageItem = 0;
  cByteList m_bbNewBlock, m_bbNewChara, m_bbNewItem;
  cByteList m_bbCommonBlock, m_bbCommonChara, m_bbCommonItem;
  cByteList m_bbStageBlock, m_bbStageChara, m_bbStageItem;
  int32_t m_bAutoGamePath = 0;
  cString m_strGamePath;
  int32_t m_nOldStageFiles = 0;  // 0 move to data\stg4\old_ver\, 1 leave, 2 delete

  cEdPrjOption();
  cEdPrjOption(const cEdPrjOption& other);
  cEdPrjOption& operator=(const cEdPrjOption& other);

  void SetDefault();
  void Init() { SetDefault(); }
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  // Refuses before touching the file when the template records are missing,
  // so an older complete file is not cut short.
  int Save(const char* lpPath);
  void Adjust() {}

  // The DefInheritCheck list of a situation and kind.
  cByteList& Flags(int nSituation, int nKind);
  int32_t& Source(int nSituation, int nKind);
  static int GroupCount(int nKind);

 private:
  void Upgrade(int nVersion);
  void InsertFlag(int nKind, int k);
  void CopyFrom(const cEdPrjOption& other);

  cString m_strRetired;  // texts of older layouts, read and forgotten
};

extern const char* const OldStageFileChoices[];
