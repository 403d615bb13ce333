// The character, flow and command a flow command runs for.
#pragma once

class cCharaBase;
class cRunningCommand;
class cRunningFlow;

class cCurrentRegister {
 public:
  cCharaBase* Chara() const { return m_lpChara; }
  cRunningFlow* Flow() const { return m_lpFlow; }
  cRunningCommand* Command() const { return m_lpCommand; }
  void SetChara(cCharaBase* lpChara) { m_lpChara = lpChara; }
  void SetFlow(cRunningFlow* lpFlow) { m_lpFlow = lpFlow; }
  void SetCommand(cRunningCommand* lpCommand) { m_lpCommand = lpCommand; }
  // In line: every flow step ends with it.
  void Clear() {
    m_lpChara = nullptr;
    m_lpFlow = nullptr;
    m_lpCommand = nullptr;
  }

 private:
  friend class cKeepCurrent;
  cCharaBase* m_lpChara = nullptr;
  cRunningFlow* m_lpFlow = nullptr;
  cRunningCommand* m_lpCommand = nullptr;
};

// The register as its maker found it, put back as it ends, however the scope is left: a
// trigger fired or a flow started inside a command leaves the command's own. The second
// form makes the character current for the scope's lifetime.
class cKeepCurrent {
 public:
  explicit cKeepCurrent(cCurrentRegister& reg) : m_Register(reg), m_Saved(reg) {}
  cKeepCurrent(cCurrentRegister& reg, cCharaBase& chara) : m_Register(reg), m_Saved(reg) {
    reg.m_lpChara = &chara;
  }
  ~cKeepCurrent() { m_Register = m_Saved; }
  cKeepCurrent(const cKeepCurrent&) = delete;
  cKeepCurrent& operator=(const cKeepCurrent&) = delete;

 private:
  cCurrentRegister& m_Register;
  const cCurrentRegister m_Saved;
};
