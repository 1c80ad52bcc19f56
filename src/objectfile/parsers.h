#pragma once
// Reads an object file's lines as one of the two parsers tokenises them and runs each command as
// soon as it is read: comments, trimming, empty arguments and the rescue of several commands on
// one line, whose later commands run after the file's last line, where the parser moves them.
// Every line is read once; a rescued command is read back from the file when its turn comes.

#include "objectfile/object_build.h"
#include "objectfile/object_text.h"
#include "objectfile/work_pool.h"

namespace tessaly::objectfile {

// With a pool, a parser's reading runs beside its commands on a worker that waits for work, if
// one does; a large text's reading is shared by the pool's workers a piece at a time.
void runCurrentParser(const ObjectText& text, ObjectBuild& build, WorkPool* pool);
void runLegacyParser(const ObjectText& text, ObjectBuild& build, WorkPool* pool);
// Whether the legacy parser fails on a CSV text before its first command: a NUL after the
// second command of a line it splits.
bool legacySplitMeetsNul(const ObjectText& text);

}  // namespace tessaly::objectfile
