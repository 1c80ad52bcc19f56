#include <windows.h>

#include <stdexcept>

#include "platform/wide_text.h"
#include "run_program.h"
#include "run_program_capture.h"

namespace tessaly::testing {
namespace {

using platform::wideFromUtf8;

// Quotes one argument so that the C library's parsing of the command line gives it back as it
// is: backslashes count only before a quotation mark.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

std::wstring commandLine(const std::string& program, const std::vector<std::string>& args) {
    std::wstring line = quoted(wideFromUtf8(program));
    for (const auto& arg : args)
        line += L" " + quoted(wideFromUtf8(arg));
    return line;
}

bool sameName(const std::wstring& entry, const std::wstring& name) {
    return entry.size() > name.size() && entry[name.size()] == L'=' &&
           CompareStringOrdinal(entry.c_str(), int(name.size()), name.c_str(), int(name.size()),
                                TRUE) == CSTR_EQUAL;
}

// This process's environment with the entries of `added` put in, as CreateProcessW takes it.
std::wstring environmentBlock(const std::vector<std::string>& added) {
    std::vector<std::wstring> entries;
    wchar_t* const block = GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1)
        entries.emplace_back(entry);
    FreeEnvironmentStringsW(block);
    for (const auto& text : added) {
        const std::wstring entry = wideFromUtf8(text);
        const std::wstring name = entry.substr(0, entry.find(L'='));
        std::erase_if(entries, [&](const std::wstring& e) { return sameName(e, name); });
        entries.push_back(entry);
    }
    std::wstring environment;
    for (const auto& entry : entries)
        environment += entry + L'\0';
    return environment + L'\0';
}

// A handle that the child inherits: standard input from NUL, or a capture file.
HANDLE inheritedFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE handle = CreateFileW(wideFromUtf8(path).c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    return handle;
}

// The write end of a pipe whose read end is closed already: every write fails.
HANDLE closedPipe() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("no pipe");
    CloseHandle(readEnd);
    return writeEnd;
}

}  // namespace

struct RunningProgram::Process {
    PROCESS_INFORMATION info{};
    DWORD exitCode = STILL_ACTIVE;
    bool ended = false;
};

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const ProgramSetup& setup)
    : capture_(std::make_unique<Capture>()), process_(std::make_unique<Process>()) {
    if (setup.out == StandardOutput::FullDevice || setup.fileSizeLimit >= 0)
        throw std::invalid_argument("Windows has no full device and no file size limit");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = setup.out == StandardOutput::ClosedPipe
                             ? closedPipe()
                             : inheritedFile(capture_->outPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = inheritedFile(capture_->errPath, GENERIC_WRITE, CREATE_ALWAYS);
    std::wstring line = commandLine(program, args);
    std::wstring environment = environmentBlock(setup.env);
    const std::wstring workDir = wideFromUtf8(setup.workDir);
    const bool started =
        CreateProcessW(wideFromUtf8(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT, environment.data(),
                       workDir.empty() ? nullptr : workDir.c_str(), &startup, &process_->info);
    const DWORD error = GetLastError();
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        CloseHandle(handle);
    if (!started)
        throw std::runtime_error("cannot start " + program + ": error " + std::to_string(error));
    CloseHandle(process_->info.hThread);
}

RunningProgram::~RunningProgram() {
    if (running()) kill();
    CloseHandle(process_->info.hProcess);
}

int RunningProgram::pid() const {
    return int(process_->info.dwProcessId);
}

bool RunningProgram::running() {
    if (process_->ended) return false;
    if (WaitForSingleObject(process_->info.hProcess, 0) != WAIT_OBJECT_0) return true;
    GetExitCodeProcess(process_->info.hProcess, &process_->exitCode);
    process_->ended = true;
    return false;
}

void RunningProgram::kill() {
    TerminateProcess(process_->info.hProcess, 1);
    WaitForSingleObject(process_->info.hProcess, INFINITE);
    process_->ended = true;
}

int RunningProgram::exitStatus() const {
    return int(process_->exitCode);
}

}  // namespace tessaly::testing
