#pragma once

// A screen of call windows generated from a fuzzer's bytes, behind the accessibility and running-
// application interfaces: the caller reader reads it exactly as it reads a Mac's.

#include "support/fuzz_input.h"

namespace GeneratedScreen {

// Replaces the screen with one drawn from `input`: whether the reader is trusted, the instances of the
// phone and FaceTime applications (and of one the reader ignores), and their windows as element trees
// of any depth and width, with texts both typical of call screens and arbitrary.
void generate(FuzzInput& input);

}  // namespace GeneratedScreen
