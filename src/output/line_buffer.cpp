#include "output/line_buffer.h"

#include "output/run_error.h"

namespace tessaly {

void LineBuffer::failNotFinite(char* out) {
    cursor_ = out;
    throw NumberTooLarge();
}

}  // namespace tessaly
