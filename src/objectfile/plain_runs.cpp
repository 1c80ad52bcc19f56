#include "objectfile/plain_runs.h"

#include <algorithm>

#include "objectfile/command_handlers.h"
#include "objectfile/command_table.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

using Kind = PlainRunFinder::Kind;

Kind kindOf(const CommandSpec* command) {
    if (!command) return Kind::Other;
    if (command->run == commands::addVertex) return Kind::Vertex;
    if (command->run == commands::setTextureCoordinates) return Kind::Coordinates;
    if (command->run == commands::addFace) return Kind::Face;
    return Kind::Other;
}

Kind currentKind(std::string_view word) {
    const CurrentCommand found = currentCommand(word);
    if (found.section) return Kind::Other;
    // Once a section has begun, a key that changes nothing read here, or none, is passed over.
    if (!found.key || !found.command) return Kind::Nothing;
    return kindOf(found.command);
}

Kind legacyKind(std::string_view word, bool b3d) {
    const LegacyCommand found = legacyCommand(legacyCommandWord(word), b3d);
    if (!found.insteadOf.empty()) return Kind::Other;  // a Warning names the format's own
    return kindOf(found.command);
}

// A number both parsers read without a message: no dash for a minus, whose reading differs.
bool readable(std::string_view text) {
    return !text.empty() && !startsWithSimulatorDash(text) && readsAsSimulatorNumber(text);
}

// The vertex a run of at most nine digits names, else -1 (a signed one is left to the command).
int plainIndex(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (const char c : text) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit >= 10) return -1;
        value = value * 10 + static_cast<int>(digit);
    }
    return value;
}

}  // namespace

PlainRunFinder::PlainRunFinder(const RunWeighing& weighing, std::vector<PlainRun>& runs)
    : rules_(weighing.rules), b3d_(weighing.format == Format::B3d), runs_(runs) {
    runs_.clear();
}

void PlainRunFinder::weigh(const Statement& statement, std::size_t at) {
    if (!rules_) return;
    if (!known_ || statement.command != lastWord_) {
        lastWord_ = statement.command;
        lastKind_ = rules_->parser == Parser::Current ? currentKind(lastWord_)
                                                      : legacyKind(lastWord_, b3d_);
        known_ = true;
    }
    // The statement goes on the run that ends before it, or starts one.
    if (run_.end != at || run_.end == run_.begin) run_ = PlainRun{at, at};
    bool plain = false;
    if (!statement.invalidSyntax) {
        switch (lastKind_) {
            case Kind::Other:
                break;
            case Kind::Nothing:
                plain = true;
                break;
            case Kind::Vertex:
                plain = vertex(statement.args);
                break;
            case Kind::Coordinates:
                plain = coordinates(statement.args);
                break;
            case Kind::Face:
                plain = face(statement.args);
                break;
        }
    }
    if (plain)
        run_.end = at + 1;
    else
        close();
}

bool PlainRunFinder::vertex(const ArgumentList& args) {
    if (args.size() > 6) return false;  // the legacy parser warns, the current one ignores them
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!args[i].empty() && !readable(args[i])) return false;
    ++run_.vertices;
    return true;
}

bool PlainRunFinder::coordinates(const ArgumentList& args) {
    if (args.size() == 0 || args.size() > 3) return false;
    const int index = plainIndex(args[0]);
    if (index < 0) return false;
    // The current parser warns of a blank value; the legacy one reads in single precision.
    const bool current = rules_->parser == Parser::Current;
    for (std::size_t i = 1; i < args.size(); ++i)
        if (current ? !readable(args[i]) : !args[i].empty() && !plainDecimal(args[i])) return false;
    needs(index);
    return true;
}

bool PlainRunFinder::face(const ArgumentList& args) {
    if (args.size() < 3) return false;
    int highest = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const int index = plainIndex(args[i]);
        if (index < 0) return false;
        highest = std::max(highest, index);
    }
    needs(highest);
    ++run_.faces;
    run_.corners += args.size();
    return true;
}

void PlainRunFinder::needs(int index) {
    // Vertex `index` exists when the builder had more than index minus the vertices added since.
    const auto wanted = static_cast<std::size_t>(index) + 1;
    if (wanted > run_.vertices) run_.needs = std::max(run_.needs, wanted - run_.vertices);
}

void PlainRunFinder::close() {
    if (run_.end - run_.begin >= kShortestPlainRun) runs_.push_back(run_);
    run_ = PlainRun{};
}

}  // namespace tessaly::objectfile
