// Standard MIDI files read whole and rewritten as one format-0 track whose events all
// carry their status byte, ready to be streamed buffer by buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/wintypes.h"

enum {
  MIDI_IMAGE_HEAD_SIZE = 22,      // "MThd", 6, format, tracks, division, "MTrk", length
  MIDI_MAX_VARLEN = 0x0FFFFFFF    // the largest value four bytes of seven bits hold
};

// Reads a variable-length number of at most four bytes from no more than nAvail bytes;
// the bytes used, or 0 when the number runs past nAvail.
int ReadVarLen(const BYTE* lpBytes, size_t nAvail, DWORD* lpValue);
// Writes the value (most significant group first); the bytes written, 0 for values
// beyond MIDI_MAX_VARLEN. lpDest needs room for 4 bytes.
int WriteVarLen(BYTE* lpDest, DWORD dwValue);

class cMidiFile {
 public:
  explicit cMidiFile(const char* lpFileName = nullptr);
  virtual ~cMidiFile();
  cMidiFile(const cMidiFile&) = delete;
  cMidiFile& operator=(const cMidiFile&) = delete;

  // Reads, checks and converts the file; a file that cannot be opened or is refused
  // leaves no image and logs why.
  void Load(const char* lpFileName);

  bool HasImage() const { return !m_image.empty(); }
  const std::vector<BYTE>& Image() const { return m_image; }
  const std::string& FileName() const { return m_strFileName; }
  float Length() const { return m_fLength; }

 protected:
  std::vector<BYTE> m_image;
  std::string m_strFileName;
  float m_fLength = 0.0f;
  float m_fSpare = 0.0f;

 private:
  bool Convert(const BYTE* lpData, size_t nSize);
};
