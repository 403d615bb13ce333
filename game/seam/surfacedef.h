// The game's surface table: one row per fixed bitmap or work surface, from which the
// graphics layer makes its surfaces. Game data fills the rows; no Windows header needed.
#pragma once

enum { DD_PATH_SIZE = 260, SURFACE_COUNT = 69 };

struct DDSURFACEDEF {
  char szPath[DD_PATH_SIZE];  // BMP file, or "E" for an empty surface
  int bColorKey;
  int nMemory;
  int bSystemMemTexture;
  int bNoTexture;
  int bKeepIndexImage;
  int bOptional;
  int nMirrorWidth;
  int nMirrorHeight;
  int nWidth, nHeight;  // size of an empty surface
};

// The path of a definition row (and the file name of a Direct3D record) for an empty surface.
#define DD_EMPTY_SURFACE_PATH "E"

// Defined by the graphics layer on Windows and by the null back end elsewhere.
extern DDSURFACEDEF SurfaceDef[SURFACE_COUNT];
