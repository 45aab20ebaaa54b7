#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "desktop_scene.h"

namespace tovel::platform::testing {

// The contract of the Desktop interface, one suite for every desktop. Each
// desktop's scene file instantiates it:
//   INSTANTIATE_TEST_SUITE_P(Name, DesktopContract, ::testing::Values(&MakeScene));
class DesktopContract : public ::testing::TestWithParam<SceneFactory> {
protected:
    void SetUp() override {
        scene = GetParam()();
        ASSERT_TRUE(scene) << "the desktop could not be started";
    }

    std::unique_ptr<DesktopScene> scene;
};

}  // namespace tovel::platform::testing
