/*
 * Edits the world map's size, start cell and background in a modal dialog. Most controls are bound
 * straight to the map's fields, but width and height go through copies in the dialog, because the
 * map has to be resized by a call. OK moves the typed values over, resizes the map, loads the
 * background picture and makes the owner window lay itself out again, in that order. The colour
 * swatch follows the typed index before anything is stored.
 */
#include "editor/databases/worldmapsetting.h"

#include <new>

#include "common/paths.h"
#include "common/report.h"
#include "common/win/dib.h"
#include "common/win/filedlg.h"
#include "common/win/mesbox.h"
#include "common/win/resid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/core/projectload.h"
#include "editor/core/worldmapedit.h"
#include "editor/databases/worldmapresid.h"

namespace {
enum { WMS_SWATCH = 32, WMS_PATH_MAX = 260 };
}  // namespace

cWorldMapSettingDlg::cWorldMapSettingDlg(DLG_CLASS* lpOwner, cWindowList* lpList, cEdWorldMap& map)
    : cDlgBase<cWorldMapSettingDlg>(IDD_WORLDMAP_SETTING, lpOwner, 0, lpList),
      m_lpOwner(lpOwner),
      m_map(map),
      m_nWidth(map.m_nWidth),
      m_nHeight(map.m_nHeight) {
  EDITVALSETUP<int> w, h, x, y, colour;
  w.Set(IDC_WMS_WIDTH, &m_nWidth, 20, WORLDMAP_BRUSH_COLUMNS, IDC_WMS_WIDTH_SPIN, 1);
  h.Set(IDC_WMS_HEIGHT, &m_nHeight, 15, WORLDMAP_BRUSH_ROWS, IDC_WMS_HEIGHT_SPIN, 1);
  // The start cell is limited by the largest map the dialog allows and not by the size being
  // typed; the map window calls Adjust on the map after OK.
  x.Set(IDC_WMS_START_X, &map.m_nStartX, 0, WORLDMAP_BRUSH_COLUMNS - 1, IDC_WMS_START_X_SPIN, 1);
  y.Set(IDC_WMS_START_Y, &map.m_nStartY, 0, WORLDMAP_BRUSH_ROWS - 1, IDC_WMS_START_Y_SPIN, 1);
  colour.Set(IDC_WMS_COLOUR, &map.m_nBackColour, 16, 207, IDC_WMS_COLOUR_SPIN, 1);
  SetupGroups(&m_values, {w, h, x, y, colour});
  TEXTSETUP image;
  image.Set(IDC_WMS_IMAGE, &map.m_strBackImage, WMS_PATH_MAX, 0);
  SetupGroups(&m_texts, {image});
  CTRLSETUP<int> useImage;
  useImage.Set(IDC_WMS_USE_IMAGE, &map.m_bBackImage);
  SetupGroups(&m_checks, {useImage});
}

cWorldMapSettingDlg::~cWorldMapSettingDlg() {
  // The registered groups are members here and are destroyed before the base class, which must not
  // keep pointers to them.
  m_ctrls.clear();
  if (m_hSwatch) DeleteObject(m_hSwatch);
}

void cWorldMapSettingDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (HWND hCanvas = GetDlgItem(m_hWnd, IDC_WORLDMAP_VIEW)) ShowWindow(hCanvas, SW_HIDE);
  AddCtrls(m_values);
  AddCtrls(m_texts);
  AddCtrls(m_checks);
  DataToControls();
  // The swatch reads its index from the control, so the controls have to be filled first.
  DrawSwatch();
  m_bInitialised = 1;
}

COLORREF cWorldMapSettingDlg::DrawSwatch() {
  BOOL ok = FALSE;
  int index = static_cast<int>(GetDlgItemInt(m_hWnd, IDC_WMS_COLOUR, &ok, TRUE));
  // An empty or unreadable field falls back to the map's stored colour.
  if (!ok) index = m_map.m_nBackColour;
  // While a number is being typed it can lie outside the limits of the field. Clamping keeps the
  // table access in range: 999 becomes 255 and -5 becomes 0.
  index = index < 0 ? 0 : index > 255 ? 255 : index;
  const RGBQUAD* table = GetDibPalette();
  const COLORREF colour = table ? RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue) : 0;
  HWND hSwatch = GetDlgItem(m_hWnd, IDC_WMS_SWATCH);
  if (!hSwatch) return colour;
  HDC screen = GetDC(hSwatch);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, WMS_SWATCH, WMS_SWATCH);
  HGDIOBJ old = SelectObject(mem, bmp);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rc = {0, 0, WMS_SWATCH, WMS_SWATCH};
  FillRect(mem, &rc, brush);
  DeleteObject(brush);
  // A bitmap selected into a device context cannot be used freely elsewhere, so it is taken out
  // before the control receives it.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(hSwatch, screen);
  HBITMAP previous = reinterpret_cast<HBITMAP>(SendMessageA(hSwatch, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)));
  // The handle returned may be m_hSwatch, which the next line deletes; the comparison prevents a
  // second deletion. Both wait until the control has the new bitmap.
  if (previous && previous != m_hSwatch) DeleteObject(previous);
  if (m_hSwatch) DeleteObject(m_hSwatch);
  m_hSwatch = bmp;
  return colour;
}

void cWorldMapSettingDlg::Browse() {
  char path[MAX_PATH] = "";
  if (!OpenFileDialog(m_hWnd, path, sizeof path, "bmp\\", "背景画像の選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp", 0,
                      nullptr))
    return;
  if (!MakeRelativePath(path)) return;
  // Only the control changes here; the map receives the path through ControlsToData on OK.
  SetDlgItemTextA(m_hWnd, IDC_WMS_IMAGE, path);
}

void cWorldMapSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  switch (wId) {
    case IDC_OK:
      // Fills m_nWidth and m_nHeight, so it has to run before SetSize uses them.
      ControlsToData();
      m_map.SetSize(m_nWidth, m_nHeight);
      // With an empty name nothing is loaded, and the bitmap slot keeps what it held.
      if (!m_map.m_strBackImage.IsEmpty()) {
        // The name whole: cut to a path buffer it could be another picture's.
        EditorBitmaps().At(EBMP_WORLD_BACK).Load(m_map.m_strBackImage.GetStr(), 8, 1, 0, 0);
      }
      // The map window answers WM_SIZE by computing its scroll ranges from the map's size, so this
      // comes after SetSize. It is sent and not posted, so the ranges are set before the dialog
      // closes.
      if (m_lpOwner && m_lpOwner->GetHwnd()) SendMessageA(m_lpOwner->GetHwnd(), WM_SIZE, SIZE_RESTORED, 0);
      Close(1);
      return;
    case IDC_CANCEL:
      Close(0);
      return;
    case IDC_WMS_BROWSE:
      if (wCode == BN_CLICKED) Browse();
      break;
    case IDC_WMS_COLOUR:
      // Filling the field at start also reports a change; OnInitDialog draws the swatch itself at
      // that point.
      if (wCode == EN_CHANGE && m_bInitialised) DrawSwatch();
      break;
  }
}

int RunWorldMapSettingDlg(DLG_CLASS* lpOwner) {
  cWorldMapSettingDlg* lpDlg = new (std::nothrow) cWorldMapSettingDlg(lpOwner, &EditorWindows(), EditorProject().WorldMap);
  if (!lpDlg) {
    OutOfMemoryExit();
    return 0;
  }
  // No flags are passed, since the map window hides and disables its own windows around this call.
  const int result = lpDlg->DoModal(0);
  ReleaseWindow(lpDlg);
  return result;
}
