/*
 * Copies, stores and compares one command, which may own a move, a shot and flows that contain
 * further commands. Plain members are registered with the base record, while the optional records,
 * flows and parameters are handled by hand in each operation. Read and Write must therefore keep
 * the same order: registered fields, move, shot, flows, parameter count, parameters.
 */
#include "model/behaviour_command.h"

cEdCommand::cEdCommand() {
  UseLayout(DATA_VERSION);
  Init();
}

// The assignment takes the layout and makes the deep copy.
cEdCommand::cEdCommand(const cEdCommand& other) : cFieldRecord() { *this = other; }

cEdCommand::~cEdCommand() = default;

namespace {
// Copies the contents rather than the pointer, so changing the copy's move or shot leaves the
// source's alone.
template <class T>
void DeepCopy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from) {
  if (from) {
    NewShared(to);
    *to = *from;
  } else {
    to.reset();
  }
}
}  // namespace

cEdCommand& cEdCommand::operator=(const cEdCommand& other) {
  if (this == &other) return *this;
  cFieldRecord::operator=(other);
  // A member added to the class needs a line here as well, or a copy silently keeps its old value.
  m_cNumbering = other.m_cNumbering;
  m_cKind = other.m_cKind;
  m_vParams = other.m_vParams;
  m_strText = other.m_strText;
  DeepCopy(m_pMove, other.m_pMove);
  DeepCopy(m_pShot, other.m_pShot);
  m_sTime = other.m_sTime;
  m_sTimePerClone = other.m_sTimePerClone;
  m_bParallel = other.m_bParallel;
  m_sSound = other.m_sSound;
  m_bSoundOnScreen = other.m_bSoundOnScreen;
  m_sAnime = other.m_sAnime;
  m_vFlows = other.m_vFlows;
  return *this;
}

void cEdCommand::Init() {
  Clear();
  m_pMove.reset();
  m_pShot.reset();
  // Set after Clear so that the clearing cannot undo this default.
  m_bSoundOnScreen = 1;
}

void cEdCommand::DefineFields(int nVersion) {
  // Emptying the list first keeps a repeated call from registering members twice.
  ClearFields();
  AddField(&m_cNumbering);
  AddField(&m_cKind);
  AddField(&m_strText);
  AddField(&m_sTime);
  AddField(&m_sTimePerClone);
  AddField(&m_bParallel);
  AddField(&m_sSound);
  AddField(&m_bSoundOnScreen);
  AddField(&m_sAnime);
}

namespace {
// int32 presence flag, then the record when present.
template <class T>
int ReadOptional(FILE* fp, std::shared_ptr<T>& p, const char* lpWhat) {
  int32_t flag = 0;
  if (!ReadInt32(fp, &flag)) {
    ReportDataError("command: %s flag cannot be read", lpWhat);
    return 0;
  }
  // Drops any record held before the read, so a flag of 0 really leaves none.
  p.reset();
  if (!flag) return 1;
  NewShared(p);
  return p->Read(fp);
}

template <class T>
int WriteOptional(FILE* fp, std::shared_ptr<T>& p) {
  if (!p) return WriteInt32(fp, 0);
  return WriteInt32(fp, 1) && p->Write(fp);
}
}  // namespace

namespace {
// Commands carry flows that carry commands. Stored data nests two deep; a file
// nesting far deeper is damaged, and reading it on would exhaust the stack.
enum { MAX_COMMAND_NESTING = 16 };
int g_nReadNesting = 0;

// Ties the count to scope, so the early returns in Read lower it too.
struct NestingGuard {
  NestingGuard() { ++g_nReadNesting; }
  ~NestingGuard() { --g_nReadNesting; }
};
}  // namespace

int cEdCommand::Read(FILE* fp) {
  NestingGuard nesting;
  // The outermost command counts as 1, so 16 levels pass and the 17th is refused.
  if (g_nReadNesting > MAX_COMMAND_NESTING) {
    ReportDataError("commands nested deeper than %d levels", MAX_COMMAND_NESTING);
    return 0;
  }
  if (!cFieldRecord::Read(fp)) return 0;
  if (!ReadOptional(fp, m_pMove, "move") || !ReadOptional(fp, m_pShot, "shot")) return 0;
  if (!ReadRecordVector(fp, m_vFlows, true)) return 0;
  int32_t n = 0;
  if (!ReadCount(fp, 4, "command parameter", &n)) return 0;
  // The parameters lie back to back, little-endian like every registered field.
  m_vParams.assign(static_cast<size_t>(n), 0);
  if (n > 0 && !ReadData(fp, m_vParams.data(), static_cast<size_t>(n) * 4)) {
    ReportDataError("command: file ends inside its %d parameters", n);
    return 0;
  }
  // These steps run once everything has been read; Adjust comes last to work on upgraded values
  // and the remaining flows. A failed read skips them and leaves the command partly filled.
  Upgrade(DataReadVersion(fp));
  DropTestFlowsOnRead(m_vFlows);
  Adjust();
  return 1;
}

int cEdCommand::Write(FILE* fp) {
  // Changes the command itself, so what is in memory afterwards matches what was written.
  Adjust();
  return cFieldRecord::Write(fp) && WriteOptional(fp, m_pMove) && WriteOptional(fp, m_pShot) &&
         WriteRecordVector(fp, m_vFlows) && WriteInt32(fp, m_vParams.Size()) &&
         WriteData(fp, m_vParams.data(), m_vParams.size() * 4);
}

namespace {
template <class T>
bool SameObject(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}
}  // namespace

// Nonzero means equal. Moves and shots are compared by content, so separate copies can match; one
// present and one absent differ.
int cEdCommand::Compare(const cEdCommand& other) const {
  return cFieldRecord::Compare(other) && SameObject(m_pMove, other.m_pMove) && SameObject(m_pShot, other.m_pShot) &&
         m_vParams == other.m_vParams && m_vFlows == other.m_vFlows;
}
