#include "objectfile/text_pieces.h"

#include <algorithm>
#include <cstring>

namespace tessaly::objectfile {

bool readsInPieces(const ObjectText& text, const WorkPool* pool) {
    return pool && pool->workers() > 0 && text.memory().size() >= kPiecesFrom;
}

std::vector<TextPiece> piecesOf(const ObjectText& text, std::size_t bytes) {
    std::vector<TextPiece> pieces;
    PieceCutter cutter(text, bytes);
    TextPiece piece;
    while (cutter.next(piece, true) == PieceCutter::Cut::Piece)
        pieces.push_back(piece);
    return pieces;
}

PieceCutter::Cut PieceCutter::next(TextPiece& piece, bool wait) {
    const std::string_view memory = text_.memory();
    if (begin_ >= memory.size()) return Cut::End;
    std::size_t end = memory.size();
    if (memory.size() - begin_ > bytes_) {
        searched_ = std::max(searched_, begin_ + bytes_ - 1);
        while (true) {
            const std::size_t arrived = std::min(text_.arrived(), memory.size());
            if (searched_ < arrived) {
                const void* lf = std::memchr(memory.data() + searched_, '\n', arrived - searched_);
                if (lf) {
                    end = std::size_t(static_cast<const char*>(lf) - memory.data()) + 1;
                    break;
                }
                searched_ = arrived;
            }
            if (arrived >= memory.size()) break;
            if (!wait) return Cut::NotYet;
            text_.awaitBytes(arrived + 1);
        }
    }
    piece = {begin_, end};
    begin_ = end;
    return Cut::Piece;
}

}  // namespace tessaly::objectfile
