// What the test programs with and without windows share.
#pragma once

#include <functional>

/// Runs every test in a sandbox of its own, with toolkit assertions as failures. `beforeEach` and `afterEach`
/// run inside that sandbox.
int runTests(const std::function<void()>& beforeEach = {}, const std::function<void()>& afterEach = {});
