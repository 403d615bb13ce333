#include "game/play/solidcontact_list.h"

#include "game/play/playglobals.h"

namespace {

struct BLOCKCHARAS {
  std::vector<cChara*> list;
  int nSteps = 0;  // open step scopes
  bool bValid = false;
  bool bKeep = true;
};

BLOCKCHARAS& State() {
  static BLOCKCHARAS s;
  return s;
}

void Gather(std::vector<cChara*>& v) {
  v.clear();
  for (cChara& c : CharaList)
    if (c.m_Def.m_cBlock != 0) v.push_back(&c);
}

}  // namespace

const std::vector<cChara*>& BlockCharas() {
  BLOCKCHARAS& s = State();
  if (!s.bValid || s.nSteps == 0 || !s.bKeep) {
    Gather(s.list);
    s.bValid = s.nSteps > 0;
  }
  return s.list;
}

void BlockCharasChanged() { State().bValid = false; }

cBlockCharaStep::cBlockCharaStep() {
  BLOCKCHARAS& s = State();
  // Whatever changed between steps, a step starts from the list as it is.
  if (s.nSteps++ == 0) s.bValid = false;
}

cBlockCharaStep::~cBlockCharaStep() {
  BLOCKCHARAS& s = State();
  if (--s.nSteps == 0) {
    s.bValid = false;
    s.list.clear();
  }
}

void KeepBlockCharas(bool bKeep) {
  State().bKeep = bKeep;
  State().bValid = false;
}
