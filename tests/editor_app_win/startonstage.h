// The editor started in process on a stage of a copy of the sample project: the stage
// window's own tests (the database tests share session.cpp but not this).
#pragma once

#include <gtest/gtest.h>

#include "tests/editor_app_win/session.h"

namespace editor_test {

// The editor started on lpStage of the project (the sample's first stage by default),
// its stage window open; call under ASSERT_NO_FATAL_FAILURE.
void StartEditorOn(cProjectFolder& project, const char* lpStage = "data\\stg4\\c01-1.stg4_543");

// A test on the editor started on the sample's first stage, taken down after it; boxes
// answered from a script.
class cEditorOnFirstStage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartEditorOn(m_project)); }
  void TearDown() override { TakeDownEditor(); }

  cProjectFolder m_project;
  cBoxScript m_boxes;
};

}  // namespace editor_test
