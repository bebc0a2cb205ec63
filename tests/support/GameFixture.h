#pragma once

#include "support/GameScene.h"

#include <gtest/gtest.h>

namespace pewscramble::test {

// A fresh game for each test.
class GameFixture : public ::testing::Test, public GameScene {};

} // namespace pewscramble::test
