#pragma once

// A temporary profile for a whole test program, for the process-wide services that keep files
// in the profile (the map's tile cache): never the user's. Every test file that needs it
// includes this header; the program registers the profile once.

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace tournel::test {

class TemporaryProfileEnvironment : public ::testing::Environment {
public:
    void SetUp() override { _profile = std::make_unique<TempProfile>(); }
    void TearDown() override { _profile.reset(); }

private:
    std::unique_ptr<TempProfile> _profile;
};

// An inline variable is made once per program, however many files include it.
[[maybe_unused]] inline const auto* const temporaryProfileEnvironment =
    ::testing::AddGlobalTestEnvironment(new TemporaryProfileEnvironment);

} // namespace tournel::test
