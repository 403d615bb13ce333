#include "game/play/solidcontact_list.h"

#include "game/play/playglobals.h"

namespace {

struct BLOCKCHARAS {
  std::vector<cChara*> list;
  int nSteps = 0;  // open step scopes
  bool bValid = false;  // only ever true inside a step scope with keeping on
  bool bKeep = true;
};

// At namespace scope rather than in a function, so that asking costs no guard test.
BLOCKCHARAS Kept;

// Apart from BlockCharas, whose kept answer then costs a test and a return.
[[gnu::noinline]] const std::vector<cChara*>& Gather(BLOCKCHARAS& s) {
  s.list.clear();
  for (cChara& c : CharaList)
    if (c.m_Def.m_cBlock != 0) s.list.push_back(&c);
  s.bValid = s.nSteps > 0 && s.bKeep;
  return s.list;
}

}  // namespace

const std::vector<cChara*>& BlockCharas() { return Kept.bValid ? Kept.list : Gather(Kept); }

void BlockCharasChanged() { Kept.bValid = false; }

cBlockCharaStep::cBlockCharaStep() {
  BLOCKCHARAS& s = Kept;
  // Whatever changed between steps, a step starts from the list as it is.
  if (s.nSteps++ == 0) s.bValid = false;
}

cBlockCharaStep::~cBlockCharaStep() {
  BLOCKCHARAS& s = Kept;
  if (--s.nSteps == 0) {
    s.bValid = false;
    s.list.clear();
  }
}

void KeepBlockCharas(bool bKeep) {
  Kept.bKeep = bKeep;
  Kept.bValid = false;
}
