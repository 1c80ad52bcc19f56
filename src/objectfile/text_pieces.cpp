#include "objectfile/text_pieces.h"

#include <cstring>

namespace tessaly::objectfile {

bool readsInPieces(const ObjectText& text, const WorkPool* pool) {
    return pool && pool->workers() > 0 && text.memory().size() >= kPiecesFrom;
}

std::vector<TextPiece> piecesOf(const ObjectText& text, std::size_t bytes) {
    const std::string_view memory = text.memory();
    std::vector<TextPiece> pieces;
    std::size_t begin = static_cast<std::size_t>(text.start());
    while (begin < memory.size()) {
        std::size_t end = memory.size();
        if (memory.size() - begin > bytes) {
            const void* lf = std::memchr(memory.data() + begin + bytes - 1, '\n',
                                         memory.size() - (begin + bytes - 1));
            if (lf) end = std::size_t(static_cast<const char*>(lf) - memory.data()) + 1;
        }
        pieces.push_back({begin, end});
        begin = end;
    }
    return pieces;
}

}  // namespace tessaly::objectfile
