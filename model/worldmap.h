// The world map of a project (data\WorldMap.dat): a grid of map chips with
// events placed on its cells and a palette of template events.
#pragma once

#include <cstdint>

#include "common/wintypes.h"
#include "model/worldmap_records.h"

enum { WORLDMAP_CHIP_KINDS = 10, WORLD_NUMBER_MAX = 999 };

class cEdWorldMap : public cFieldRecord {
 public:
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nPitch = 0;  // cells per stored row: the smallest power of two not below the width
  int32_t m_nPitchShift = 0;
  cCheckedVector<cEdMapChip> m_vChips;
  cIntList m_vnGrid;  // cell (x, y) is element (y << m_nPitchShift) + x
  cCheckedVector<cEdWorldEvent> m_vEvents;
  cCheckedVector<cEdWorldEvent> m_vPalette;
  int32_t m_nStartX = 0;
  int32_t m_nStartY = 0;
  int32_t m_nBackColour = 0;
  int32_t m_bBackImage = 0;
  cString m_strName;
  cString m_strBackImage;

  cEdWorldMap();
  void Init();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  int Write(FILE* fp) override;
  void Adjust();

  int SetSize(int nWidth, int nHeight);
  int ClearChips();
  int& Chip(int x, int y) { return m_vnGrid.At((y << m_nPitchShift) + x); }

  int HasEvent(int x, int y) const;
  cEdWorldEvent* FindEvent(int x, int y);
  cEdWorldEvent* FindEvent(const POINT& pt) { return FindEvent(pt.x, pt.y); }
  void SetEvent(cEdWorldEvent& ev, int x, int y);
  int RemoveEventsAt(int x, int y);
  int RemoveEvent(const cEdWorldEvent* lpEvent);
  int FreeWorldNumber(const cEdWorldEvent* lpExcluded) const;
  int NumberEventEntries(cEdWorldEvent& ev, const cEdWorldEvent* lpExcluded);
};
