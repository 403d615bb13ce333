/*
 * Counters in the destructors show that SafeDelete destroys an object once through its base
 * pointer and sets that pointer to null.
 */
#include <gtest/gtest.h>

#include "common/safedelete.h"

namespace {
struct cCounted {
  static int nDeleted;
  virtual ~cCounted() { ++nDeleted; }
};
int cCounted::nDeleted = 0;
struct cDerived : cCounted {
  static int nDerivedDeleted;
  ~cDerived() override { ++nDerivedDeleted; }
};
int cDerived::nDerivedDeleted = 0;
}  // namespace

TEST(SafeDelete, DeletesOnceThroughTheVirtualDestructor) {
  cCounted* p = new cDerived;
  SafeDelete(p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(cDerived::nDerivedDeleted, 1);
  SafeDelete(p);
  // Still 1: the second call found the pointer null and deleted nothing.
  EXPECT_EQ(cCounted::nDeleted, 1);
  cCounted* none = nullptr;
  SafeDelete(none);
  EXPECT_EQ(cCounted::nDeleted, 1);
}
