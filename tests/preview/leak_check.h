#pragma once
// Lets LeakSanitizer judge the render test by our code alone; leak_check.cpp says why.

namespace tessaly::testing {

// Call once an OpenGL context has been made, when Mesa has loaded its driver.
void keepOpenGlDriverLoaded();

}  // namespace tessaly::testing
