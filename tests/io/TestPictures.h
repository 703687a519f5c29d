#pragma once
// Picture files for the tests, encoded where the decoded-image type is not in the way of the
// interface image.
#include <string>

namespace IoTest {

// A PNG of the given size, every pixel of one grey value.
std::string PngBytes(int width, int height, int grey = 128);

}  // namespace IoTest
