#pragma once
// Reads an object file's lines as one of the two parsers tokenises them and runs each command as
// soon as it is read: comments, trimming, empty arguments and the rescue of several commands on
// one line, whose later commands run after the file's last line, where the parser moves them.
// Every line is read once; a rescued command is read back from the file when its turn comes.

#include <memory>
#include <string_view>

#include "objectfile/object_build.h"
#include "objectfile/object_text.h"
#include "objectfile/work_pool.h"

namespace tessaly::objectfile {

// With a pool, a parser's reading runs beside its commands on a worker that waits for work, if
// one does; a large text's reading is shared by the pool's workers a piece at a time.
void runCurrentParser(const ObjectText& text, ObjectBuild& build, WorkPool* pool);
void runLegacyParser(const ObjectText& text, ObjectBuild& build, WorkPool* pool);
// One parser's reading fed the lines of a reader that another reads too, each run at once: both
// parsers in one pass over the lines, on one thread. take() does nothing once the object is
// lost; finish() runs the commands rescued from the lines.
class CurrentReading {
public:
    CurrentReading(LineReader& reader, ObjectBuild& build);
    ~CurrentReading();
    void take(const Line& line);
    void finish();
    // The statement of line `line` when it was made of exactly `content`, for the other parser.
    const Statement* madeOf(int line, std::string_view content) const;

private:
    struct Lines;
    ObjectBuild& build_;
    std::unique_ptr<Lines> lines_;
};

class LegacyReading {
public:
    // With `current` fed the same lines first, a command that it split from the same text is
    // not split again.
    LegacyReading(LineReader& reader, ObjectBuild& build, const CurrentReading* current);
    ~LegacyReading();
    void take(const Line& line);
    void finish();

private:
    struct Lines;
    ObjectBuild& build_;
    std::unique_ptr<Lines> lines_;
};

// Whether the legacy parser fails on a CSV text before its first command: a NUL after the
// second command of a line it splits.
bool legacySplitMeetsNul(const ObjectText& text);

}  // namespace tessaly::objectfile
