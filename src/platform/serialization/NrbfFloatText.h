#pragma once
// The .NET runtime's round-trip text of a float, as the mesh-data dumps print it: 7 significant
// digits when they read back as the same float, else 9; rounded half away from zero from the exact
// binary value; exponent form ("1E-05", "3.40282347E+38") below 1E-04 and from 1E+07 (1E+09 with 9
// digits); "-0", "NaN", "Infinity" and "-Infinity" for the special values.
#include <string>

namespace Engine::Nrbf {

std::string FloatText(float value);

}  // namespace Engine::Nrbf
