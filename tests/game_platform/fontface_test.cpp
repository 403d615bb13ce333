// The Wine prefix the tests run in knows the Japanese face names the game asks for.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The prefix maps the system's Japanese face names to the installed font.
TEST(JapaneseFace, SystemFaceNamesAreAvailable) {
  for (const char* lpFace : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝"}) {
    HFONT hFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, lpFace);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, hFont);
    char face[64] = "";
    GetTextFaceA(hdc, sizeof face, face);
    TEXTMETRICA tm = {};
    GetTextMetricsA(hdc, &tm);
    SIZE size = {};
    GetTextExtentPoint32A(hdc, "日本", 4, &size);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    DeleteObject(hFont);
    EXPECT_STREQ(face, lpFace);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET) << lpFace;
    EXPECT_GE(size.cx, 24) << lpFace;  // two full-width characters of a 16-pixel font
  }
}

}  // namespace
