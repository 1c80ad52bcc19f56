#pragma once
// A large object's text cut into pieces at line starts: workers read and split the lines of
// several pieces at once, while the one thread that runs a parser's commands takes the pieces in
// order. Only a few pieces are read ahead, so what they make stays small beside the text.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "objectfile/object_text.h"
#include "objectfile/work_pool.h"

namespace tessaly::objectfile {

// Part [begin, end) of the text's memory: whole lines.
struct TextPiece {
    std::size_t begin = 0, end = 0;
};

// Texts this large are read in pieces when there are workers to share them.
inline constexpr std::size_t kPiecesFrom = 4u << 20;
inline constexpr std::size_t kPieceBytes = 128u << 10;
// What a piece's reading may make before it stops short and leaves the rest of its lines to
// the thread that runs them: lines of a few bytes make far more than their text.
inline constexpr std::size_t kPieceMadeBytes = 1u << 20;

bool readsInPieces(const ObjectText& text, const WorkPool* pool);
// The text after its byte order mark, cut after the first LF at or past every `bytes`: after an
// LF a line always starts, whatever breaks the lines around it.
std::vector<TextPiece> piecesOf(const ObjectText& text, std::size_t bytes = kPieceBytes);

// The same pieces one at a time, each once its end has come from the file.
class PieceCutter {
public:
    explicit PieceCutter(const ObjectText& text, std::size_t bytes = kPieceBytes)
        : text_(text), bytes_(bytes), begin_(static_cast<std::size_t>(text.start())) {}
    enum class Cut { Piece, NotYet, End };
    // With `wait`, never NotYet.
    Cut next(TextPiece& piece, bool wait);

private:
    const ObjectText& text_;
    std::size_t bytes_;
    std::size_t begin_;
    std::size_t searched_ = 0;  // no LF before this, from where the next cut is looked for
};

// What make(piece, into) makes of each piece, handed out in the order of the pieces; made by the
// pool's workers a few ahead, or here when no worker has begun it. What a piece was made into
// is made again into for a later piece, so its memory is taken from the system only once.
template <class Made>
class PiecesAhead {
public:
    PiecesAhead(WorkPool* pool, const ObjectText& text,
                std::function<void(const TextPiece&, Made&)> make)
        : pool_(pool), cutter_(text), make_(std::move(make)) {}
    PiecesAhead(const PiecesAhead&) = delete;
    PiecesAhead& operator=(const PiecesAhead&) = delete;

    // The next piece and what was made of it, which lasts until the next call; nothing after
    // the last.
    Made* next(TextPiece& piece) {
        if (handedOut_) spare_.push_back(std::move(handedOut_));
        while (ahead_.size() < kAhead) {
            TextPiece cut;
            if (cutter_.next(cut, ahead_.empty()) != PieceCutter::Cut::Piece) break;
            std::unique_ptr<Slot> slot;
            if (spare_.empty()) {
                slot = std::make_unique<Slot>();
            } else {
                slot = std::move(spare_.back());
                spare_.pop_back();
            }
            Slot* into = slot.get();
            into->piece = cut;
            into->reading.reset();
            into->reading.emplace(pool_, [this, into] { make_(into->piece, into->made); });
            ahead_.push_back(std::move(slot));
        }
        if (ahead_.empty()) return nullptr;
        handedOut_ = std::move(ahead_.front());
        ahead_.pop_front();
        // While a worker reads this piece, later ones that no worker has begun are read here.
        for (auto& later : ahead_) {
            if (handedOut_->reading->isDone()) break;
            later->reading->runHere();
        }
        handedOut_->reading->join();
        piece = handedOut_->piece;
        return &handedOut_->made;
    }

private:
    static constexpr std::size_t kAhead = 16;  // slack for a worker the system holds up
    struct Slot {
        TextPiece piece;
        Made made;
        std::optional<Beside> reading;  // ended before `made` goes
        ~Slot() {
            if (reading) reading->cancel();
        }
    };

    WorkPool* pool_;
    PieceCutter cutter_;
    std::function<void(const TextPiece&, Made&)> make_;
    std::deque<std::unique_ptr<Slot>> ahead_;
    std::vector<std::unique_ptr<Slot>> spare_;
    std::unique_ptr<Slot> handedOut_;
};

}  // namespace tessaly::objectfile
