/*
 * Runs the palette-reference adjustment over just the pasted stretch of a command list, clipped to
 * the list's end.
 */
#include "editor/core/itemcmdpaste.h"

void AdjustPastedCommands(cCheckedVector<cEdCommand>* lpCommands, int nAt, int nCount,
                          const PALETTECOUNTS& palettes) {
  if (!lpCommands || nAt < 0 || nCount <= 0) return;
  const int end = nAt + nCount < lpCommands->Size() ? nAt + nCount : lpCommands->Size();
  for (int i = nAt; i < end; ++i) lpCommands->At(i).AdjustPaletteRef(palettes);
}
