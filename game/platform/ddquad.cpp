#include "game/platform/ddquad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/report.h"

namespace {

// A quad is two triangles in the order a strip of its four vertices would draw them,
// so the pixels covered stay those of the strip.
const int kQuadVertices = 6;
const UINT kBufferQuads = 4096;
// How many runs back a quad may join a run of its texture and stage, past runs it does
// not touch.
const size_t kLookBack = 32;

// The pixels a quad may cover, [left, right) x [top, bottom); empty when right <= left.
struct QUADBOUNDS {
  int l, t, r, b;
};

bool Touch(const QUADBOUNDS& a, const QUADBOUNDS& b) {
  return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

int Clamped(float f) { return static_cast<int>(std::max(-1e6f, std::min(1e6f, f))); }

// Whether the quad is an upright rectangle (top-left, bottom-left, top-right, bottom-right).
bool IsUprightRect(const QUADVERTEX* v) {
  return v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y;
}

// A rectangle's pixel centres (x, y) lie in [left, right) x [top, bottom) of its corners;
// any other quad is given a box a pixel wider on every side.
QUADBOUNDS Bounds(const QUADVERTEX* v) {
  float l = v[0].x, r = v[0].x, t = v[0].y, b = v[0].y;
  for (int i = 1; i < 4; ++i) {
    l = std::min(l, v[i].x);
    r = std::max(r, v[i].x);
    t = std::min(t, v[i].y);
    b = std::max(b, v[i].y);
  }
  if (IsUprightRect(v)) return {Clamped(std::ceil(l)), Clamped(std::ceil(t)), Clamped(std::ceil(r)), Clamped(std::ceil(b))};
  return {Clamped(std::floor(l)) - 1, Clamped(std::floor(t)) - 1, Clamped(std::ceil(r)) + 1, Clamped(std::ceil(b)) + 1};
}

// Quads of one texture and stage drawn with one call. A quad joins an earlier run of its
// kind when no run after that one touches its pixels: the order of draws that share no
// pixel does not change the picture.
struct QUADRUN {
  IDirect3DTexture9* lpTexture;
  QUADSTAGE stage;
  D3DCOLOR dwFactor;
  QUADBOUNDS bounds;
  std::vector<QUADVERTEX> vVertices;
  std::vector<QUADBOUNDS> vQuadBounds;  // each quad's pixels
  std::vector<unsigned> vQuadOrder;     // each quad's place in the order queued
  bool bWhite;                          // every vertex's colour is opaque white
  float fTexWidth, fTexHeight;          // the texture's size in texels
};

// Pixels a row of opaque quads side by side covers, and the first of them queued: a quad
// queued before that one and lying inside is drawn over wholly, so it is left out.
struct QUADCOVER {
  QUADBOUNDS bounds;
  unsigned nFirst;
};

struct QUADQUEUE {
  IDirect3DSurface9* lpTarget = nullptr;
  std::vector<QUADRUN> vRuns;  // the first nRuns are queued; the rest keep their buffers
  size_t nRuns = 0;
  IDirect3DVertexBuffer9* lpBuffer = nullptr;
  UINT nUsed = 0;  // quads of the buffer written since its last discard
  IDirect3DSurface9* lpBound = nullptr;  // the device's render target as last set here
  QUADCOUNTS counts = {0, 0, 0};
  unsigned nOrder = 0;
  std::vector<QUADCOVER> vCovers;
  // The runs' quads as a cover leaves them, kept for their buffers.
  std::vector<QUADVERTEX> vCutVertices;
  std::vector<QUADBOUNDS> vCutBounds;
  std::vector<unsigned> vCutOrder;
};
QUADQUEUE g_queue;

bool SameStage(const QUADSTAGE& a, const QUADSTAGE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameKind(const QUADRUN& run, IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, D3DCOLOR dwFactor) {
  return run.lpTexture == lpTexture && run.dwFactor == dwFactor && SameStage(run.stage, stage);
}

// The stage a run is drawn with. A texel times white is the texel: with the product left
// out the rasteriser does less for each pixel and writes the same.
QUADSTAGE DrawnStage(const QUADRUN& run) {
  QUADSTAGE s = run.stage;
  if (!run.bWhite || !run.lpTexture) return s;
  if (s.dwColorOp == D3DTOP_MODULATE && s.dwColorArg1 == D3DTA_TEXTURE && s.dwColorArg2 == D3DTA_DIFFUSE)
    s.dwColorOp = D3DTOP_SELECTARG1;
  if (s.dwAlphaOp == D3DTOP_MODULATE && s.dwAlphaArg1 == D3DTA_TEXTURE && s.dwAlphaArg2 == D3DTA_DIFFUSE)
    s.dwAlphaOp = D3DTOP_SELECTARG1;
  return s;
}

// Sets what differs from the run drawn before (lpLast, null for the first of a flush).
void ApplyStage(const QUADRUN& run, const QUADRUN* lpLast) {
  const QUADSTAGE s = DrawnStage(run);
  if (!lpLast || lpLast->dwFactor != run.dwFactor) lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, run.dwFactor);
  if (!lpLast || !SameStage(DrawnStage(*lpLast), s)) {
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, s.dwColorOp);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, s.dwColorArg1);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, s.dwColorArg2);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, s.dwAlphaOp);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, s.dwAlphaArg1);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, s.dwAlphaArg2);
  }
  if (!lpLast ? run.stage.dwNoBlend != 0 : lpLast->stage.dwNoBlend != s.dwNoBlend)
    lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, s.dwNoBlend ? FALSE : TRUE);
  if (!lpLast || lpLast->lpTexture != run.lpTexture) lpDevice->SetTexture(0, run.lpTexture);
  if (!lpLast) lpDevice->SetFVF(QUAD_FVF);
}

UINT QuadsOf(const QUADRUN& run) { return static_cast<UINT>(run.vVertices.size() / kQuadVertices); }

// Draws nQuads quads of lpFrom through the dynamic buffer, or from memory when it cannot
// be locked.
HRESULT DrawRange(const QUADVERTEX* lpFrom, UINT nQuads) {
  IDirect3DVertexBuffer9* lpVB = g_queue.lpBuffer;
  ++g_queue.counts.nDraws;
  if (!lpVB) return lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, nQuads * 2, lpFrom, sizeof(QUADVERTEX));
  DWORD dwLock = D3DLOCK_NOOVERWRITE;
  if (g_queue.nUsed + nQuads > kBufferQuads) {
    g_queue.nUsed = 0;
    dwLock = D3DLOCK_DISCARD;
  }
  const UINT nStride = kQuadVertices * sizeof(QUADVERTEX);
  void* p = nullptr;
  HRESULT hr = lpVB->Lock(g_queue.nUsed * nStride, nQuads * nStride, &p, dwLock);
  if (FAILED(hr)) return lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, nQuads * 2, lpFrom, sizeof(QUADVERTEX));
  std::memcpy(p, lpFrom, nQuads * nStride);
  lpVB->Unlock();
  lpDevice->SetStreamSource(0, lpVB, 0, sizeof(QUADVERTEX));
  hr = lpDevice->DrawPrimitive(D3DPT_TRIANGLELIST, g_queue.nUsed * kQuadVertices, nQuads * 2);
  g_queue.nUsed += nQuads;
  return hr;
}

// Calls draw for each run that holds quads, its texture and stage set before (only what
// differs from the run drawn before); stops at the first failure.
template <class DRAW>
HRESULT DrawEachRun(DRAW draw) {
  HRESULT hr = S_OK;
  const QUADRUN* lpLast = nullptr;
  for (size_t i = 0; i < g_queue.nRuns && SUCCEEDED(hr); ++i) {
    const QUADRUN& run = g_queue.vRuns[i];
    if (!QuadsOf(run)) continue;
    ApplyStage(run, lpLast);
    lpLast = &run;
    hr = draw(run);
  }
  return hr;
}

// Writes every run into the buffer with one lock and draws them from it; false when they
// do not fit or the buffer cannot be locked (nothing drawn then).
bool DrawAllFromOneLock(UINT nTotal, HRESULT* lpResult) {
  IDirect3DVertexBuffer9* lpVB = g_queue.lpBuffer;
  if (!lpVB || nTotal > kBufferQuads) return false;
  *lpResult = S_OK;
  if (!nTotal) return true;  // every quad hidden (a lock of no bytes would take the whole buffer)
  DWORD dwLock = D3DLOCK_NOOVERWRITE;
  UINT nFirst = g_queue.nUsed;
  if (nFirst + nTotal > kBufferQuads) {
    nFirst = 0;
    dwLock = D3DLOCK_DISCARD;
  }
  const UINT nStride = kQuadVertices * sizeof(QUADVERTEX);
  void* p = nullptr;
  if (FAILED(lpVB->Lock(nFirst * nStride, nTotal * nStride, &p, dwLock))) return false;
  BYTE* lpTo = static_cast<BYTE*>(p);
  for (size_t i = 0; i < g_queue.nRuns; ++i) {
    const std::vector<QUADVERTEX>& v = g_queue.vRuns[i].vVertices;
    std::memcpy(lpTo, v.data(), v.size() * sizeof(QUADVERTEX));
    lpTo += v.size() * sizeof(QUADVERTEX);
  }
  lpVB->Unlock();
  g_queue.nUsed = nFirst + nTotal;
  lpDevice->SetStreamSource(0, lpVB, 0, sizeof(QUADVERTEX));
  UINT nAt = nFirst;
  *lpResult = DrawEachRun([&nAt](const QUADRUN& run) {
    ++g_queue.counts.nDraws;
    const HRESULT hr = lpDevice->DrawPrimitive(D3DPT_TRIANGLELIST, nAt * kQuadVertices, QuadsOf(run) * 2);
    nAt += QuadsOf(run);
    return hr;
  });
  return true;
}

void ForgetRuns() {
  for (size_t i = 0; i < g_queue.nRuns; ++i) {
    g_queue.vRuns[i].vVertices.clear();
    g_queue.vRuns[i].vQuadBounds.clear();
    g_queue.vRuns[i].vQuadOrder.clear();
  }
  g_queue.vCovers.clear();
  g_queue.nOrder = 0;
  g_queue.nRuns = 0;
}

bool Inside(const QUADBOUNDS& a, const QUADBOUNDS& b) {
  return a.l >= b.l && a.r <= b.r && a.t >= b.t && a.b <= b.b && a.l < a.r && a.t < a.b;
}

const int kLeastCut = 256;  // pixels; a smaller cut saves less than its pieces cost

// Whether a queued quad (its six vertices, its pixels) can be cut on whole pixels with each
// piece sampling the texels it did: an upright rectangle on pixel edges, one colour, its
// texture laid upright one texel to a pixel (a texel centre at each pixel centre).
bool CanCut(const QUADVERTEX* tri, const QUADBOUNDS& q, const QUADRUN& run) {
  const QUADVERTEX v[4] = {tri[0], tri[1], tri[2], tri[5]};
  if (!IsUprightRect(v) || v[0].x + 0.5f != q.l || v[2].x + 0.5f != q.r || v[0].y + 0.5f != q.t ||
      v[1].y + 0.5f != q.b || q.r <= q.l || q.b <= q.t)
    return false;
  for (int i = 1; i < 4; ++i)
    if (v[i].dwDiffuse != v[0].dwDiffuse) return false;
  if (!run.lpTexture) return true;
  return v[0].u == v[1].u && v[2].u == v[3].u && v[0].v == v[2].v && v[1].v == v[3].v &&
         std::fabs((v[2].u - v[0].u) * run.fTexWidth - static_cast<float>(q.r - q.l)) < 1e-3f &&
         std::fabs((v[1].v - v[0].v) * run.fTexHeight - static_cast<float>(q.b - q.t)) < 1e-3f;
}

// Appends the part of the quad tri (pixels q) that covers the pixels part, as six vertices.
void AppendPart(std::vector<QUADVERTEX>* lpTo, const QUADVERTEX* tri, const QUADBOUNDS& q, const QUADBOUNDS& part) {
  const QUADVERTEX& a = tri[0];
  const float du = (tri[2].u - a.u) / static_cast<float>(q.r - q.l);
  const float dv = (tri[1].v - a.v) / static_cast<float>(q.b - q.t);
  auto at = [&](int x, int y) {
    QUADVERTEX w = a;
    w.x = static_cast<float>(x) - 0.5f;
    w.y = static_cast<float>(y) - 0.5f;
    w.u = a.u + static_cast<float>(x - q.l) * du;
    w.v = a.v + static_cast<float>(y - q.t) * dv;
    return w;
  };
  const QUADVERTEX tl = at(part.l, part.t), bl = at(part.l, part.b), tr = at(part.r, part.t), br = at(part.r, part.b);
  const QUADVERTEX six[kQuadVertices] = {tl, bl, tr, tr, bl, br};
  lpTo->insert(lpTo->end(), six, six + kQuadVertices);
}

// An opaque rectangle b about to be queued: what it covers with the opaque ones beside it
// queued before. Quads it hides are left out; quads it hides across their width or height
// are cut down to what stays seen, where they can be.
void Cover(const QUADBOUNDS& b) {
  QUADCOVER cover = {b, g_queue.nOrder};
  for (QUADCOVER& c : g_queue.vCovers)
    if (c.bounds.t == b.t && c.bounds.b == b.b && (c.bounds.r == b.l || c.bounds.l == b.r)) {
      c.bounds.l = std::min(c.bounds.l, b.l);
      c.bounds.r = std::max(c.bounds.r, b.r);
      cover = c;
      break;
    }
  if (cover.nFirst == g_queue.nOrder) g_queue.vCovers.push_back(cover);
  enum { KEEP, DROP, CUT };
  // Every queued quad is under b; those before the cover's first piece are under all of it.
  auto fate = [&](const QUADRUN& run, size_t n, QUADBOUNDS* lpCut) {
    const QUADBOUNDS& q = run.vQuadBounds[n];
    const QUADBOUNDS& c = run.vQuadOrder[n] < cover.nFirst ? cover.bounds : b;
    if (!Touch(q, c)) return KEEP;
    if (Inside(q, c) || Inside(q, b)) return DROP;
    *lpCut = {std::max(q.l, c.l), std::max(q.t, c.t), std::min(q.r, c.r), std::min(q.b, c.b)};
    if ((lpCut->r - lpCut->l) * (lpCut->b - lpCut->t) < kLeastCut) return KEEP;
    // Cut only across the whole width or height: a hole would leave four pieces, and holes
    // of many small covers shatter a large quad into more than they save.
    if ((lpCut->l > q.l || lpCut->r < q.r) && (lpCut->t > q.t || lpCut->b < q.b)) return KEEP;
    return CanCut(&run.vVertices[n * kQuadVertices], q, run) ? CUT : KEEP;
  };
  std::vector<QUADVERTEX>& vVertices = g_queue.vCutVertices;
  std::vector<QUADBOUNDS>& vBounds = g_queue.vCutBounds;
  std::vector<unsigned>& vOrder = g_queue.vCutOrder;
  for (size_t i = 0; i < g_queue.nRuns; ++i) {
    QUADRUN& run = g_queue.vRuns[i];
    if (!Touch(run.bounds, cover.bounds)) continue;  // b lies in the cover
    const size_t nQuads = run.vQuadOrder.size();
    QUADBOUNDS cut;
    size_t nFirst = 0;
    while (nFirst < nQuads && fate(run, nFirst, &cut) == KEEP) ++nFirst;
    if (nFirst == nQuads) continue;
    vVertices.assign(run.vVertices.begin(), run.vVertices.begin() + nFirst * kQuadVertices);
    vBounds.assign(run.vQuadBounds.begin(), run.vQuadBounds.begin() + nFirst);
    vOrder.assign(run.vQuadOrder.begin(), run.vQuadOrder.begin() + nFirst);
    for (size_t n = nFirst; n < nQuads; ++n) {
      const QUADBOUNDS q = run.vQuadBounds[n];
      const QUADVERTEX* tri = &run.vVertices[n * kQuadVertices];
      const int nFate = fate(run, n, &cut);
      if (nFate == DROP) continue;
      if (nFate == KEEP) {
        vVertices.insert(vVertices.end(), tri, tri + kQuadVertices);
        vBounds.push_back(q);
        vOrder.push_back(run.vQuadOrder[n]);
        continue;
      }
      const QUADBOUNDS parts[4] = {
          {q.l, q.t, q.r, cut.t}, {q.l, cut.b, q.r, q.b}, {q.l, cut.t, cut.l, cut.b}, {cut.r, cut.t, q.r, cut.b}};
      for (const QUADBOUNDS& part : parts) {
        if (part.l >= part.r || part.t >= part.b) continue;
        AppendPart(&vVertices, tri, q, part);
        vBounds.push_back(part);
        vOrder.push_back(run.vQuadOrder[n]);
      }
    }
    run.vVertices.swap(vVertices);
    run.vQuadBounds.swap(vBounds);
    run.vQuadOrder.swap(vOrder);
  }
}

}  // namespace

HRESULT DDFlushQuads() {
  if (!g_queue.nRuns) return S_OK;
  HRESULT hr = S_OK;
  if (lpDevice && g_queue.lpBound == g_queue.lpTarget) {
    UINT nTotal = 0;
    for (size_t i = 0; i < g_queue.nRuns; ++i) {
      nTotal += QuadsOf(g_queue.vRuns[i]);
      for (const QUADBOUNDS& q : g_queue.vRuns[i].vQuadBounds)
        g_queue.counts.nPixels += static_cast<long long>(q.r - q.l) * (q.b - q.t);
    }
    if (!DrawAllFromOneLock(nTotal, &hr))
      hr = DrawEachRun([](const QUADRUN& run) {
        HRESULT hrRun = S_OK;
        const UINT nQuads = QuadsOf(run);
        for (UINT n = 0; n < nQuads && SUCCEEDED(hrRun); n += kBufferQuads)
          hrRun = DrawRange(&run.vVertices[static_cast<size_t>(n) * kQuadVertices],
                            nQuads - n < kBufferQuads ? nQuads - n : kBufferQuads);
        return hrRun;
      });
    lpDevice->SetTexture(0, nullptr);
    bool bNoBlend = false;
    for (size_t i = 0; i < g_queue.nRuns; ++i) bNoBlend = bNoBlend || g_queue.vRuns[i].stage.dwNoBlend;
    if (bNoBlend) lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  }
  ForgetRuns();
  return hr;
}

HRESULT DDMakeQuadBuffer() {
  if (!lpDevice) return E_FAIL;
  if (g_queue.lpBuffer) return S_OK;
  const HRESULT hr = lpDevice->CreateVertexBuffer(kBufferQuads * kQuadVertices * sizeof(QUADVERTEX),
                                                  D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_DEFAULT,
                                                  &g_queue.lpBuffer, nullptr);
  if (FAILED(hr)) {
    g_queue.lpBuffer = nullptr;
    ReportAndErrorLogF("CreateVertexBuffer Err %lx", static_cast<unsigned long>(hr));
  }
  g_queue.nUsed = 0;
  return hr;
}

bool DDQuadsCanDraw() { return lpDevice && g_queue.lpBuffer; }

HRESULT DDQueueQuad(DDSURFACEDATA* lpTarget, const QUADVERTEX* v, IDirect3DTexture9* lpTexture,
                    const QUADSTAGE& stage, D3DCOLOR dwFactor) {
  if (!DDQuadsCanDraw()) return E_FAIL;
  DDCatchUpTexture(lpTexture);
  if (!DDBindTarget(lpTarget)) return E_FAIL;
  g_queue.lpTarget = g_queue.lpBound;
  const QUADBOUNDS bounds = Bounds(v);
  if (stage.dwNoBlend && IsUprightRect(v)) Cover(bounds);
  QUADRUN* lpRun = nullptr;
  for (size_t n = 0; n < g_queue.nRuns && n < kLookBack; ++n) {
    QUADRUN& run = g_queue.vRuns[g_queue.nRuns - 1 - n];
    if (SameKind(run, lpTexture, stage, dwFactor)) {
      lpRun = &run;
      break;
    }
    if (Touch(run.bounds, bounds)) break;
  }
  if (lpRun) {
    QUADBOUNDS& u = lpRun->bounds;
    u = {std::min(u.l, bounds.l), std::min(u.t, bounds.t), std::max(u.r, bounds.r), std::max(u.b, bounds.b)};
  } else {
    if (g_queue.nRuns == g_queue.vRuns.size()) g_queue.vRuns.emplace_back();
    lpRun = &g_queue.vRuns[g_queue.nRuns++];
    lpRun->lpTexture = lpTexture;
    lpRun->stage = stage;
    lpRun->dwFactor = dwFactor;
    lpRun->bounds = bounds;
    lpRun->bWhite = true;
    D3DSURFACE_DESC desc = {};
    if (!lpTexture || FAILED(lpTexture->GetLevelDesc(0, &desc))) desc.Width = desc.Height = 0;
    lpRun->fTexWidth = static_cast<float>(desc.Width);
    lpRun->fTexHeight = static_cast<float>(desc.Height);
  }
  for (int i = 0; i < 4; ++i) lpRun->bWhite = lpRun->bWhite && v[i].dwDiffuse == 0xFFFFFFFF;
  const QUADVERTEX tri[kQuadVertices] = {v[0], v[1], v[2], v[2], v[1], v[3]};
  lpRun->vVertices.insert(lpRun->vVertices.end(), tri, tri + kQuadVertices);
  lpRun->vQuadBounds.push_back(bounds);
  lpRun->vQuadOrder.push_back(g_queue.nOrder++);
  return S_OK;
}

bool DDQuadsDrawInto(IDirect3DSurface9* lpSurface) {
  return lpSurface && g_queue.nRuns && g_queue.lpTarget == lpSurface;
}

bool DDQuadsUse(IDirect3DTexture9* lpTexture) {
  if (!lpTexture) return false;
  for (size_t i = 0; i < g_queue.nRuns; ++i)
    if (g_queue.vRuns[i].lpTexture == lpTexture) return true;
  return false;
}

void DDReleaseQuads() {
  ForgetRuns();
  if (g_queue.lpBuffer) g_queue.lpBuffer->Release();
  g_queue.lpBuffer = nullptr;
  g_queue.nUsed = 0;
  g_queue.lpBound = nullptr;
}

bool DDBindTarget(DDSURFACEDATA* lpSD) {
  if (!lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !lpSD->lpDT->lpSurface) return false;
  DDCatchUp(lpSD);
  IDirect3DSurface9* lpSurface = lpSD->lpDT->lpSurface;
  if (g_queue.lpBound == lpSurface) return true;
  DDFlushQuads();
  HRESULT hr = lpDevice->SetRenderTarget(0, lpSurface);
  if (FAILED(hr)) {
    g_queue.lpBound = nullptr;
    ReportAndErrorLogF("SetRenderTarget Err %lx (%s)", static_cast<unsigned long>(hr), lpSD->szFileName);
    return false;
  }
  ++g_queue.counts.nTargets;
  g_queue.lpBound = lpSurface;
  return true;
}

QUADCOUNTS DDQuadCounts() { return g_queue.counts; }
