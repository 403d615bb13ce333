// replaymake SAMPLE_DIR SCRIPT OUT_DIR [--trace]
// Plays the script on the sample project's first challenge world while the game
// records it, saves the replay, plays the saved file back and, only when the play-back
// checks the same frames as the recording, writes OUT_DIR/sample.rpl4_543 and
// OUT_DIR/sample_sums.txt.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/replayfile.h"
#include "game/play/objects/player.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "tools/headless/inputscript.h"
#include "tools/headless/replayrun.h"

namespace fs = std::filesystem;
using namespace headless;

namespace {

// Returns 1 so that main can print the reason and leave with a failing exit code in one statement.
int Fail(const std::string& text) {
  std::fprintf(stderr, "replaymake: %s\n", text.c_str());
  return 1;
}

// False means only that the file could not be opened; an empty file counts as read and gives an
// empty text.
bool ReadText(const fs::path& path, std::string* lpText) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *lpText = s.str();
  return true;
}

// Prints one line for every 30th frame, frame 0 included, to keep a long run readable.
void Trace(int n, const cStageScene& scene) {
  if (n % 30 != 0) return;
  const cPlayer& hero = scene.Player().At(0);
  std::printf("%5d size %dx%d state %d hero (%.1f, %.1f) v (%.2f, %.2f) hp %d dead %d score %d charas %d items %d shots %d\n", n,
              hero.m_nWidth, hero.m_nHeight, scene.m_nState, hero.m_dX, hero.m_dY, hero.m_dVX, hero.m_dVY, hero.m_nHP, hero.m_bDead,
              scene.m_lpScore ? *scene.m_lpScore : 0, scene.CharaList().Size(), scene.ItemList().Size(),
              static_cast<int>(scene.Live().Shots().size()));
}

// The game writes into its project folder: the run works on a copy of the sample.
class cScratchProject {
 public:
  // Copies the sample into a new folder and makes that the current one, so relative paths used
  // from here on lead into the copy.
  explicit cScratchProject(const fs::path& sample) {
    m_old = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "replaymake-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern;
    fs::copy(sample, m_dir, fs::copy_options::recursive);
    fs::current_path(m_dir);
  }
  // Steps back to the old folder before deleting the copy. The error_code form of remove_all
  // reports a failed deletion without throwing, which a destructor must not do.
  ~cScratchProject() {
    fs::current_path(m_old);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

 private:
  fs::path m_old, m_dir;
};

}  // namespace

int main(int argc, char** argv) {
  // argv[4] is compared only when argc is 5, so a run with three arguments does not read past
  // them.
  if (argc < 4 || (argc == 5 && std::strcmp(argv[4], "--trace") != 0) || argc > 5)
    return Fail("usage: replaymake SAMPLE_DIR SCRIPT OUT_DIR [--trace]");
  const bool bTrace = argc == 5;
  // Made absolute before cScratchProject changes the current folder; a relative OUT_DIR would
  // otherwise lead into the copy and be deleted with it.
  const fs::path sample = fs::absolute(argv[1]), scriptPath = fs::absolute(argv[2]), out = fs::absolute(argv[3]);
  std::string text, error;
  std::vector<INPUTFRAME> script;
  if (!ReadText(scriptPath, &text)) return Fail("cannot read " + scriptPath.string());
  if (!ParseInputScript(text, &script, &error)) return Fail(scriptPath.string() + ": " + error);
  if (!fs::exists(sample / ".korvane-sample")) return Fail(sample.string() + " is not a generated sample project");

  // Lives until main ends, so each return below also restores the folder and removes the copy.
  cScratchProject project(sample);
  if (!StartGameData()) return Fail("the sample project's data does not load");
  FRAMESUMS recorded, played;
  if (!RecordChallengeWorld(1, script, &recorded, &error, bTrace ? FrameWatch(Trace) : nullptr))
    return Fail("recording: " + error);
  const std::string replayName = std::string("sample.") + ReplayExtension();
  // The replay is first saved in the scratch folder, so a run that fails its checks leaves OUT_DIR
  // untouched.
  const std::string fresh = (fs::current_path() / replayName).string();
  if (!SaveRecordedReplay(fresh.c_str())) return Fail("cannot save the replay");
  // Opens the file just written, so the comparison covers saving and loading as well as the play
  // itself.
  if (!OpenReplay(fresh.c_str())) return Fail("the saved replay does not load");
  if (!PlayBackReplay(&played, &error)) return Fail("play-back: " + error);
  // An empty string means that both runs agree; otherwise it tells where they part.
  const std::string diff = FirstDifference(recorded, played);
  if (!diff.empty()) return Fail("the play-back differs from the recording at " + diff);

  fs::create_directories(out);
  fs::copy_file(fresh, out / replayName, fs::copy_options::overwrite_existing);
  std::ofstream sums(out / "sample_sums.txt", std::ios::binary);
  sums << "# Made by replaymake: cmake --build --preset native --target remake_replay\n" << FormatFrameSums(recorded);
  // The flush brings buffered write errors to light, and a file that failed to open is reported
  // here too, since its stream is already in a failed state.
  if (!sums.flush()) return Fail("cannot write " + (out / "sample_sums.txt").string());
  std::printf("replaymake: %d frames, %zu checked, %ju bytes of replay\n", recorded.nFrames, recorded.vSums.size(),
              static_cast<uintmax_t>(fs::file_size(out / replayName)));
  return 0;
}
