// The prepared start of a character effect or a screen effect: one runner per
// entry of its database and direction, built once at start-up; a character or
// the screen copies the runner of the effect it starts.
#pragma once

class cCharaEffectRunner {
 public:
  // Takes entry nIndex of the CharaEffect database (nDirection 1: of its
  // reverse copy) and the run state its kind and parameters give.
  void Init(int nIndex, int nDirection);
};

class cScrEffectRunner {
 public:
  // The same for the ScrEffect database and its reverse copy.
  void Init(int nIndex, int nDirection);
};
