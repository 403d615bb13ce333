#include "tools/samplegen/lib/generate.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "common/files.h"
#include "common/paths.h"
#include "model/editconfig.h"
#include "model/stage_files.h"
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/content.h"
#include "tools/samplegen/lib/oggenc.h"
#include "tools/samplegen/lib/sheetrects.h"
#include "tools/samplegen/lib/sheets.h"
#include "tools/samplegen/lib/tune.h"

namespace fs = std::filesystem;

namespace {

// Project paths are relative to the current folder, which is the project
// folder while the files are written.
class cFolderScope {
 public:
  explicit cFolderScope(const fs::path& p) : m_old(fs::current_path()) { fs::current_path(p); }
  ~cFolderScope() {
    std::error_code ec;
    fs::current_path(m_old, ec);
  }

 private:
  fs::path m_old;
};

class cLimitsScope {
 public:
  explicit cLimitsScope(const cDatabaseLimits* l) : m_old(GetDatabaseLimits()) { SetDatabaseLimits(l); }
  ~cLimitsScope() { SetDatabaseLimits(m_old); }

 private:
  const cDatabaseLimits* m_old;
};

void WriteBytes(const std::string& projectPath, const std::string& bytes) {
  std::string host = HostPath(projectPath.c_str());
  fs::create_directories(fs::path(host).parent_path());
  std::ofstream out(host, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw cSourceError("cannot write " + projectPath);
}

template <class T>
void SaveRecord(T& rec, const std::string& projectPath) {
  if (!rec.Save(projectPath.c_str())) throw cSourceError("cannot write " + projectPath);
}

void PrepareOutput(const fs::path& out) {
  if (fs::exists(out)) {
    if (!fs::is_directory(out)) throw cSourceError(out.string() + " is not a folder");
    if (!fs::is_empty(out)) {
      if (!fs::exists(out / SAMPLE_MARKER))
        throw cSourceError(out.string() + " holds files this generator did not make; not replaced");
      for (const fs::directory_entry& e : fs::directory_iterator(out)) fs::remove_all(e.path());
    }
  }
  fs::create_directories(out);
}

// The stage names under data/stages, sorted; "cNN-1" names are the worlds of the stage select.
std::vector<std::string> StageNames(const std::string& dataDir, int* lpWorlds) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dataDir + "/stages"))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  int worlds = 0;
  while (std::find(names.begin(), names.end(), "c" + std::string(worlds + 1 < 10 ? "0" : "") +
                                                     std::to_string(worlds + 1) + "-1") != names.end())
    ++worlds;
  if (worlds == 0) throw cSourceError(dataDir + "/stages holds no c01-1");
  *lpWorlds = worlds;
  return names;
}

void WriteSheets(const cColourTable& colours) {
  cSheetSet sheets = DrawSheets();
  for (const auto* defs : {&SheetDefs(), &EditorSheetDefs()})
    for (const SHEETDEF& d : *defs) {
      auto it = sheets.find(d.lpPath);
      if (it == sheets.end()) throw cSourceError(std::string("no art for ") + d.lpPath);
      WriteBytes(d.lpPath, EncodeBmp8(it->second, colours));
    }
  for (const SHEETDEF& d : EmptySheetDefs()) WriteBytes(d.lpPath, EncodeBmp8(cCanvas(d.nWidth, d.nHeight), colours));
  std::vector<uint8_t> blend = BuildHalfBlendTable(colours);
  WriteBytes("bmp\\hbt\\hbt00.dat", std::string(blend.begin(), blend.end()));
}

void WriteMusic(const std::string& dataDir, const fs::path& work) {
  TUNE title = LoadTune(dataDir + "/tunes/title.txt");
  TUNE stage = LoadTune(dataDir + "/tunes/stage.txt");
  WriteBytes("bgm\\Title.mid", EncodeMidi(title));
  WriteBytes("bgm\\Stage.mid", EncodeMidi(stage));
  const fs::path wav = work / "Title.wav";
  {
    std::string bytes = EncodeWav(RenderTune(title, 2), 16);
    std::ofstream out(wav, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw cSourceError("cannot write " + wav.string());
  }
  fs::create_directories("bgm");
  std::string error;
  if (!EncodeOgg(wav.string(), HostPath("bgm\\Title.ogg"), &error)) throw cSourceError(error);
}

void WriteRecords(const std::string& dataDir, const cTextTable& texts, const std::vector<SOUNDSOURCE>& sounds) {
  int worlds = 0;
  std::vector<std::string> names = StageNames(dataDir, &worlds);
  cSampleProject p;
  BuildDatabases(p.db, texts, sounds);
  cLimitsScope limits(&p.db);
  BuildSystem(p.system, texts, sounds, worlds);
  BuildCommonPalette(p.palette, texts);
  BuildWorldMap(p.world, dataDir, texts);
  p.commonVars.Reset(COMMON_VARIABLES);
  p.commonVars[CVAR_COINS].m_strName.Set(texts.Get("var.coins").c_str());

  if (p.db.SaveAll() != DATABASE_SAVED) throw cSourceError("the database files could not be written");
  SaveRecord(p.system, "data\\System.dat");
  SaveRecord(p.option, "data\\PrjOption.dat");
  SaveRecord(p.world, "data\\WorldMap.dat");
  if (!SaveVarNameList(p.commonVars, "data\\GValInfo.dat"))
    throw cSourceError("cannot write data\\GValInfo.dat");
  cCommonPaletteScope palette(p.palette);
  SaveRecord(p.palette, "data\\CommonPalette.cplt4");
  const std::string ext = StageFileExtension().GetStr();
  for (const std::string& n : names) {
    std::unique_ptr<cEdStage> st = BuildStage(dataDir, n, texts, p.palette);
    SaveRecord(*st, "data\\stg4\\" + n + "." + ext);
  }
  // New stages start from it: its stage palette offers the hero, so that a stage drawn
  // with it alone can be test-played. The entry follows the common palette's hero, as a
  // cell placed from there does.
  cEdStage blank;
  blank.Init();
  for (int i = 0; i < p.palette.m_vCharas.Size(); ++i) {
    cEdChara hero = std::as_const(p.palette.m_vCharas)[i];
    if (!IsPlacedPlayer(hero)) continue;
    hero.m_cInheritSrc = LINK_COMMON;
    hero.m_sInheritIdx = static_cast<int16_t>(i);
    for (auto& f : hero.m_bbInherit) f = 1;
    blank.m_vPalCharas.push_back(hero);
    break;
  }
  SaveRecord(blank, "data\\stg4\\Default." + ext);

  // A new user's editor opens on the first stage with its palettes shown.
  cEdEditConfig cfg;
  cfg.m_strLastStage.Set(("data\\stg4\\c01-1." + ext).c_str());
  cfg.m_WndPos[WND_COMMON_BLOCKS].m_bOpen = 1;
  cfg.m_WndPos[WND_STAGE_BLOCKS].m_bOpen = 1;
  // The toolbar's and the status bar's heights as the editor measures them, so that the
  // first start lays the windows out as every later one does (the record's own defaults
  // are 20 and 28).
  cfg.m_nToolBar1Height = 28;
  cfg.m_nToolBar2Height = 20;
  // New stage keeps the template's stage palette (choice 0), which offers the hero: the
  // record's own choice, no palette data, leaves a computer character in its place.
  cfg.m_nNewStagePalette = 0;
  SaveRecord(cfg, "e_data\\EditConfig.dat");
}

}  // namespace

int GenerateSampleProject(const std::string& dataDir, const std::string& outDir, std::string* lpError) {
  try {
    const fs::path data = fs::absolute(dataDir);
    const std::string src = data.string();
    cTextTable texts;
    texts.Load(src + "/texts.txt");
    cColourTable colours = LoadColourTable(src + "/palette.txt");
    std::vector<SOUNDSOURCE> sounds = LoadSounds(src + "/sounds.txt", texts);

    const fs::path out = fs::absolute(outDir);
    PrepareOutput(out);
    // Marked first, so a run that fails half-way leaves a folder the next run may replace.
    std::ofstream(out / SAMPLE_MARKER) << "made by samplegen\n";
    const fs::path work = out / "work.tmp";
    fs::create_directories(work);
    {
      cFolderScope folder(out);
      SetDataVersion(DATA_VERSION, 0);
      for (const char* f : {"data/database", "data/stg4/old_ver", "data/work", "data/plt4", "e_data", "wave", "bgm", "bmp/convert"})
        fs::create_directories(f);
      WriteSheets(colours);
      for (const SOUNDSOURCE& s : sounds) WriteBytes(s.path, EncodeWav(RenderTones(s.tones), 8));
      WriteMusic(src, work);
      WriteRecords(src, texts, sounds);
      // default\ is the fallback copy of the data files.
      fs::copy("data", "default", fs::copy_options::recursive);
    }
    fs::remove_all(work);
    return 1;
  } catch (const std::exception& e) {
    *lpError = e.what();
    return 0;
  }
}
