// Colour, code and index rules of the layer that need no device: the layer state is
// set by hand to the formats the set-ups would choose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "tests/support/test_support.h"

namespace {

const PIXELFORMATINFO kA1R5G5B5 = {10, 5, 0, 15, 31, 31, 31, 1};
const PIXELFORMATINFO kR5G6B5 = {11, 5, 0, 0, 31, 63, 31, 0};
const PIXELFORMATINFO kX8R8G8B8 = {16, 8, 0, 0, 255, 255, 255, 0};

// Puts the layer in a back end's colour state without a device, and back.
class ColourState {
 public:
  ColourState(bool bD3D, int nBpp, const PIXELFORMATINFO& pf) {
    m_errorLog = m_dir.File("EC_Game.txt");
    testing_support::WriteFile(m_errorLog, "");
    InitErrorLog(1, m_errorLog.c_str());
    if (bD3D) lpD3DContext = new D3DCONTEXT();
    else lpDDContext = new DDCONTEXT();
    DDState.nBpp = nBpp;
    pfSurface = pf;
  }
  ~ColourState() {
    delete lpD3DContext;
    lpD3DContext = nullptr;
    delete lpDDContext;
    lpDDContext = nullptr;
    pfSurface = {};
    dwTransColor = 0;
    InitErrorLog(0, "");
  }
  std::string ErrorLog() const { return testing_support::ReadFile(m_errorLog); }

 private:
  testing_support::TempDir m_dir;
  std::string m_errorLog;
};

TEST(ColourRules, Direct3D16BitKeyScalesComponentsToTheFieldWidths) {
  ColourState state(true, 16, kA1R5G5B5);
  struct Case {
    BYTE r, g, b;
    WORD key;
  } cases[] = {
      {255, 0, 255, 0xFC1F},    // the documented example
      {0, 177, 0, 0x82A0},      // green 177 -> 21
      {128, 128, 128, 0xBDEF},  // 15 each (masking would give 0 each)
      {0, 0, 0, 0x8000},
      {255, 255, 255, 0xFFFF},
  };
  for (const Case& c : cases) {
    DDSetTransmit(c.r, c.g, c.b);
    EXPECT_EQ(lpD3DContext->wKeyColor16, c.key) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_EQ(dwTransColor, c.key);
    EXPECT_EQ(lpD3DContext->wTexKey16, 0);
    EXPECT_EQ(lpD3DContext->dwKeyColor32, 0u);
    EXPECT_EQ(lpD3DContext->TransRGB[2], c.r);
  }
}

TEST(ColourRules, SixteenBitKeyWordBecomesTheColourClearTakes) {
  ColourState state(true, 16, kA1R5G5B5);
  struct Case {
    WORD key;
    D3DCOLOR color;
  } cases[] = {{0xFC1F, 0xFFFF00FF}, {0x7C1F, 0x00FF00FF}, {0x0000, 0}, {0x8000, 0xFF000000}, {0x82A0, 0xFF00AC00}};
  for (const Case& c : cases) EXPECT_EQ(DDKeyWordToColor(c.key), c.color) << c.key;
}

TEST(ColourRules, Direct3D32BitKeyIsOpaqueRgbWithATransparentTextureKey) {
  ColourState state(true, 32, {16, 8, 0, 24, 255, 255, 255, 255});
  DDSetTransmit(0x12, 0x34, 0x56);
  EXPECT_EQ(lpD3DContext->dwKeyColor32, 0xFF123456u);
  EXPECT_EQ(lpD3DContext->dwTexKey32, 0u);
  EXPECT_EQ(dwTransColor, 0u);
  EXPECT_EQ(lpD3DContext->wKeyColor16, 0);
}

// The conversion is also shown in a debug box, which appears only while the error log is on.
TEST(ColourRules, DirectDraw16BitKeyIsScaledAndLoggedAsNotSupported) {
  testing_support::ReportCapture capture;
  {
    ColourState state(false, 16, kR5G6B5);
    DDSetTransmit(255, 0, 255);
    EXPECT_EQ(dwTransColor, 0xF81Fu);
    EXPECT_NE(state.ErrorLog().find("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！"),
              std::string::npos);
    EXPECT_EQ(capture.Boxes(), (std::vector<std::string>{"エラー|Tr 63519 RGB32(255,0,255) -> RGB16(255,0,255)"}));
  }
  ColourState state(false, 16, kR5G6B5);
  InitErrorLog(0, "");
  DDSetTransmit(255, 0, 255);
  EXPECT_EQ(capture.Boxes().size(), 1u);
}

TEST(ColourRules, DirectDraw32BitKeyFollowsThePrimaryLayout) {
  ColourState state(false, 32, kX8R8G8B8);
  DDSetTransmit(0xFF, 0x10, 0x00);
  EXPECT_EQ(dwTransColor, 0xFF1000u);  // red in the red byte of X8R8G8B8
  EXPECT_EQ(lpDDContext->Trans32[0], 0x00);
  EXPECT_EQ(lpDDContext->Trans32[2], 0xFF);
}

TEST(ColourRules, RgbToPixelMasksChannelsAlreadyReduced) {
  ColourState state(false, 16, kR5G6B5);
  const BYTE white[3] = {31, 63, 31};
  EXPECT_EQ(DDRGBToPixel(white), 0xFFFF);
  const BYTE red[3] = {31, 0, 0};
  EXPECT_EQ(DDRGBToPixel(red), 0xF800);
}

TEST(ColourRules, TwentyFourBitPixelsKeepTheTransparentColourExact) {
  ColourState state(false, 16, kR5G6B5);
  struct Case {
    BYTE keyR, keyG, keyB;  // the transparent colour
    BYTE r, g, b;           // a source pixel
    DWORD pixel;
  } cases[] = {
      {0, 177, 0, 0, 177, 0, 0x0560},      // the key itself
      {0, 177, 0, 0, 178, 0, 0x0561},      // converts to the key: one blue step up
      {0, 177, 0, 255, 255, 255, 0xFFFF},  // any other colour as converted
      {0, 0, 255, 0, 1, 255, 0x001E},      // converts to the key with blue at its maximum: one step down
      {0, 0, 255, 0, 0, 255, 0x001F},
  };
  for (const Case& c : cases) {
    DDSetTransmit(c.keyR, c.keyG, c.keyB);
    lpDDContext->Trans16[0] = c.keyB;
    lpDDContext->Trans16[1] = c.keyG;
    lpDDContext->Trans16[2] = c.keyR;
    EXPECT_EQ(DDPixelFrom24(c.r, c.g, c.b), c.pixel) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(CodeRules, SetUpErrorNames) {
  testing_support::TempDir dir;
  std::string path = dir.File("EC_Game.txt");
  testing_support::WriteFile(path, "");
  InitErrorLog(1, path.c_str());
  struct Case {
    int code;
    bool result;
    const char* name;
  } cases[] = {{0, true, nullptr},
               {1, false, "CREATEEX_ERR"},
               {3, false, "SETDISPLAYMODE_ERR"},
               {5, false, "GETATTACHEDSURFACE_ERR"},
               {7, false, "SETPALETTE_ERR"},
               {8, true, nullptr},
               {9, true, nullptr},
               {12, false, "SETCLIPPER_ERR"},
               {13, true, nullptr}};
  for (const Case& c : cases) {
    testing_support::WriteFile(path, "");
    EXPECT_EQ(DDErrorName(c.code), c.result) << c.code;
    EXPECT_EQ(testing_support::ReadFile(path), c.name ? std::string(c.name) + "\r\n" : std::string()) << c.code;
  }
  InitErrorLog(0, "");
}

// Every code but 0 leaves a record without its image: the named codes, a negative
// D3DX result and the mirror failure 1 alike.
TEST(CodeRules, SurfaceErrorTreatsEveryNonZeroCodeAsFailure) {
  testing_support::TempDir dir;
  std::string path = dir.File("EC_Game.txt");
  InitErrorLog(1, path.c_str());
  struct Case {
    int code;
    bool result;
    const char* line;
  } cases[] = {{0, true, nullptr},
               {4, false, "CREATESURFACE_ERR"},
               {8, false, "LOADIMAGE_ERR"},
               {9, false, "SETCOLORKEY_ERR"},
               {1, false, "SURFACE_ERR 1"},
               {static_cast<int>(D3DERR_INVALIDCALL), false, "SURFACE_ERR 8876086c"},
               {static_cast<int>(E_OUTOFMEMORY), false, "SURFACE_ERR 8007000e"}};
  for (const Case& c : cases) {
    testing_support::WriteFile(path, "");
    EXPECT_EQ(DDCheckSurfaceError(c.code), c.result) << c.code;
    EXPECT_EQ(testing_support::ReadFile(path), c.line ? std::string(c.line) + "\r\n" : std::string()) << c.code;
  }
  InitErrorLog(0, "");
}

TEST(CodeRules, DdiVersionIsReadUpToTheFirstNonDigit) {
  struct Case {
    const char* text;
    int version;
  } cases[] = {{"10.1", 10}, {"9", 9}, {"8", 8}, {"11", 11}, {"Unknown", 99999}, {"", 99999}, {"0", 99999}, {"0.9", 99999}};
  for (const Case& c : cases) EXPECT_EQ(ParseDDIVersion(c.text), c.version) << c.text;
}

// Texts that do not fit are cut before the first character that would not fit whole.
TEST(TextRules, LongTextsAreCutAtAWholeCharacter) {
  struct Case {
    std::wstring wide;
    int size;
    std::string text;
  } cases[] = {
      {std::wstring(150, L'a'), 100, std::string(99, 'a')},               // a long DxDiag text is cut, not dropped
      {std::wstring(60, L'\u3042'), 100, [] {                              // 60 double-byte characters: 49 fit
         std::string s;
         for (int i = 0; i < 49; ++i) s += "あ";
         return s;
       }()},
      {L"ab\u3042", 4, "ab"},
      {L"ab\u3042", 5, "abあ"},
      {L"", 10, ""},
  };
  for (const Case& c : cases) {
    std::vector<char> buf(c.size + 8, 'X');
    EXPECT_EQ(DDCopyWideText(buf.data(), c.size, c.wide.c_str()), static_cast<int>(c.text.size())) << c.size;
    EXPECT_EQ(std::string(buf.data()), c.text) << c.size;
    EXPECT_EQ(buf[c.size], 'X');  // nothing written past the size
  }
  char face[32];
  const std::string longFace = "ＭＳ ゴシック" + std::string(40, 'x');
  EXPECT_EQ(DDCopyText(face, sizeof face, longFace.c_str()), 31);
  EXPECT_EQ(std::string(face), longFace.substr(0, 31));
}

TEST(CodeRules, MirroredColumnStaysInsideItsCell) {
  // 100 pixels in cells of 32: three whole cells; columns 96..99 land outside.
  struct Case {
    int x, mirrored;
  } cases[] = {{0, 31}, {31, 0}, {32, 63}, {63, 32}, {64, 95}, {95, 64}, {96, 127}, {99, 124}};
  for (const Case& c : cases) EXPECT_EQ(DDMirrorIndex(c.x, 32), c.mirrored) << c.x;
}

// Without a back end the calls that a frame makes change nothing and report nothing.
TEST(CodeRules, NoBackEndMeansNothingToDo) {
  testing_support::ReportCapture capture;
  testing_support::TempDir dir;
  const std::string errorLog = dir.File("EC_Game.txt");
  testing_support::WriteFile(errorLog, "");
  InitErrorLog(1, errorLog.c_str());
  ASSERT_EQ(lpD3DContext, nullptr);
  ASSERT_EQ(lpDDContext, nullptr);
  EXPECT_TRUE(DDPresent());
  EXPECT_FALSE(DDBeginScene());
  DDEndScene();
  DDUseVirBackBuffer(1);
  DDRelease();
  DDSURFACEDATA sd;
  DDReleaseSurface(&sd);
  DDReleaseSurface(nullptr);
  InitErrorLog(0, "");
  EXPECT_EQ(lpD3DContext, nullptr);
  EXPECT_EQ(lpDDContext, nullptr);
  EXPECT_EQ(DDState.bInitialised, 0);
  EXPECT_TRUE(D3DSurfaceList.empty());
  EXPECT_EQ(sd.lpDT, nullptr);
  EXPECT_EQ(sd.lpDD, nullptr);
  EXPECT_TRUE(capture.Boxes().empty());
  EXPECT_EQ(capture.CloseCalls(), 0);
  EXPECT_EQ(testing_support::ReadFile(errorLog), "");
}

}  // namespace
