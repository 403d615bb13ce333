// Databases whose elements name one file: character-specific bitmaps,
// pictures, sound effects and music.
#pragma once

#include <cstdint>

#include "model/record.h"

class cEdBmpCharaExc : public cFieldRecord {
 public:
  cString m_strName;
  int32_t m_bSameAsFile = 0;  // from 152: the name follows the file name
  cString m_strFile;          // the bitmap
  int32_t m_bGiant = 0;       // from 172: giant character
  int32_t m_nGiantSize = 2;   // from 172: n of n x n cells, 2..10

  cEdBmpCharaExc();
  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  void Init();
};

// A name, the same-as-file-name flag (from 151) and one file name.
class cEdFileElement : public cFieldRecord {
 public:
  cString m_strName;
  int32_t m_bSameAsFile = 0;
  cString m_strFile;

  void DefineFields(int nVersion) override;
  int Read(FILE* fp) override;
  void Init();

 protected:
  cEdFileElement() = default;
};

// A bitmap.
class cEdPicture : public cEdFileElement {
 public:
  cEdPicture();
};

// A WAV file.
class cEdSound : public cEdFileElement {
 public:
  cEdSound();
};

// A MIDI or Ogg Vorbis file.
class cEdBgm : public cEdFileElement {
 public:
  cEdBgm();
};
