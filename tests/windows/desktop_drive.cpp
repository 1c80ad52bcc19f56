// Drives the desktop program from outside, as a user would, for its test under Wine: finds its
// windows by caption, presses keys in them, fills the clipboard, closes them, and reads a
// window's pixels back from the virtual display's frame buffer (an XWD file of Xvfb's -fbdir).
//   desktop-drive wait CAPTION SECONDS      a shown window has that caption (prints the ms)
//   desktop-drive handover FIRST KEY NEXT   once FIRST shows, KEY in it, then NEXT shows
//   desktop-drive gone CAPTION SECONDS      none has it any more
//   desktop-drive keys CAPTION KEY...       KEY: a, 5, enter, tab, down, escape, alt+c, shift+tab
//   desktop-drive paste TEXT                the clipboard holds TEXT
//   desktop-drive close CAPTION             asks the window to close
//   desktop-drive drawn CAPTION FRAMEBUFFER the 3D view in it shows an object on its background
//   desktop-drive list                      the captions of all shown windows
// A CAPTION that ends in '*' stands for every caption that begins with the rest.
// Exit status 0 when it holds, 1 when not (with the reason on standard error).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::pair<HWND, std::wstring>> shownWindows() {
    std::vector<std::pair<HWND, std::wstring>> found;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (!IsWindowVisible(window)) return TRUE;
            wchar_t caption[512] = {};
            GetWindowTextW(window, caption, 512);
            if (caption[0] != 0)
                reinterpret_cast<std::vector<std::pair<HWND, std::wstring>>*>(list)->emplace_back(
                    window, caption);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool captionMatches(const std::wstring& caption, const std::wstring& text) {
    if (!caption.empty() && caption.back() == L'*')
        return text.compare(0, caption.size() - 1, caption, 0, caption.size() - 1) == 0;
    return text == caption;
}

HWND findWindow(const std::wstring& caption) {
    for (const auto& [window, text] : shownWindows())
        if (captionMatches(caption, text)) return window;
    return nullptr;
}

HWND waitForWindow(const std::wstring& caption, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (HWND window = findWindow(caption)) return window;
        if (Clock::now() > end) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int fail(const std::wstring& what) {
    fwprintf(stderr, L"desktop-drive: %ls\n", what.c_str());
    return 1;
}

const std::map<std::wstring, WORD>& namedKeys() {
    static const std::map<std::wstring, WORD> keys{
        {L"enter", VK_RETURN}, {L"tab", VK_TAB},       {L"down", VK_DOWN}, {L"up", VK_UP},
        {L"space", VK_SPACE},  {L"escape", VK_ESCAPE}, {L"f1", VK_F1},     {L"left", VK_LEFT}};
    return keys;
}

INPUT keyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// One KEY word: modifiers joined by '+', then one key; 0 when the word names none.
bool pressKey(std::wstring word) {
    std::transform(word.begin(), word.end(), word.begin(), ::towlower);
    std::vector<WORD> modifiers;
    for (size_t plus; (plus = word.find(L'+')) != std::wstring::npos && plus + 1 < word.size();) {
        const std::wstring name = word.substr(0, plus);
        if (name == L"alt")
            modifiers.push_back(VK_MENU);
        else if (name == L"ctrl")
            modifiers.push_back(VK_CONTROL);
        else if (name == L"shift")
            modifiers.push_back(VK_SHIFT);
        else
            return false;
        word = word.substr(plus + 1);
    }
    WORD key = 0;
    if (const auto named = namedKeys().find(word); named != namedKeys().end())
        key = named->second;
    else if (word.size() == 1 && std::iswalnum(word[0]))
        key = static_cast<WORD>(std::towupper(word[0]));
    else
        return false;
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(keyInput(modifier, false));
    inputs.push_back(keyInput(key, false));
    inputs.push_back(keyInput(key, true));
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        inputs.push_back(keyInput(*modifier, true));
    // One at a time, so that the program sees each modifier held before the key comes.
    for (INPUT& input : inputs) {
        SendInput(1, &input, sizeof(INPUT));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return true;
}

bool bringForward(HWND window) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        BringWindowToTop(window);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return GetForegroundWindow() == window;
}

// Until the thread that shows `window` has taken it as its active window (at most 5 s).
void waitUntilActive(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread, &info) && info.hwndActive == window) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int keys(const std::wstring& caption, int count, wchar_t** words) {
    HWND window = waitForWindow(caption, 10);
    if (!window) return fail(L"no window \"" + caption + L"\" to press keys in");
    if (!bringForward(window)) return fail(L"window \"" + caption + L"\" does not come forward");
    // Foremost is not yet ready: a window just shown or brought forward may still be giving its
    // first box the focus, and a key it takes before then goes astray. Its program makes it
    // active first, then a moment for the box.
    waitUntilActive(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    for (int i = 0; i < count; ++i) {
        if (!pressKey(words[i])) return fail(L"not a key: " + std::wstring(words[i]));
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    return 0;
}

int paste(const std::wstring& text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return fail(L"no memory for the clipboard");
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) return fail(L"the clipboard does not open");
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return set ? 0 : fail(L"the clipboard does not take the text");
}

// The frame buffer as Xvfb keeps it: an XWD header (big-endian), colours, then 32-bit pixels.
struct FrameBuffer {
    uint32_t width = 0, height = 0, bytesPerLine = 0;
    std::vector<unsigned char> data;
    size_t pixels = 0;  // where the pixels start

    uint32_t field(int index) const {
        const unsigned char* at = data.data() + 4 * index;
        return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
    }
    bool read(const std::wstring& path) {
        std::ifstream file(path.c_str(), std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(file), {});
        if (data.size() < 100 || field(11) != 32) return false;  // 32 bits a pixel
        width = field(4);
        height = field(5);
        bytesPerLine = field(12);
        pixels = field(0) + 12 * size_t(field(19));  // header, then ncolors entries of 12 bytes
        return data.size() >= pixels + size_t(bytesPerLine) * height;
    }
    // Red, green, blue of the pixel at x, y (little-endian BGRX, as Xvfb writes on x86).
    void rgb(uint32_t x, uint32_t y, int out[3]) const {
        const unsigned char* at = data.data() + pixels + size_t(y) * bytesPerLine + 4 * size_t(x);
        out[0] = at[2];
        out[1] = at[1];
        out[2] = at[0];
    }
};

// The scene's background colour (its clear colour) and how far a pixel may stray from it.
constexpr int kBackground[3] = {199, 209, 219};
constexpr int kTolerance = 4;

bool closeTo(const int a[3], const int b[3], int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

// Drawn: the view's background fills a good part of the window (the view is not black), and
// within the background's bounds enough pixels are neither background nor black (an object).
int drawn(const std::wstring& caption, const std::wstring& framebuffer) {
    HWND window = waitForWindow(caption, 10);
    if (!window) return fail(L"no window \"" + caption + L"\"");
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    FrameBuffer frame;
    if (!frame.read(framebuffer)) return fail(L"cannot read the frame buffer " + framebuffer);
    const long left = std::max<long>(origin.x, 0), top = std::max<long>(origin.y, 0);
    const long right = std::min<long>(origin.x + client.right, frame.width);
    const long bottom = std::min<long>(origin.y + client.bottom, frame.height);
    if (right <= left || bottom <= top) return fail(L"the window is off the screen");
    const int black[3] = {0, 0, 0};
    long background = 0, minX = right, minY = bottom, maxX = left, maxY = top;
    int pixel[3];
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x) {
            frame.rgb(x, y, pixel);
            if (!closeTo(pixel, kBackground, kTolerance)) continue;
            ++background;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    const long area = (right - left) * (bottom - top);
    long object = 0, inBounds = 0;
    for (long y = minY; y <= maxY; ++y)
        for (long x = minX; x <= maxX; ++x, ++inBounds) {
            frame.rgb(x, y, pixel);
            if (!closeTo(pixel, kBackground, kTolerance) && !closeTo(pixel, black, 8)) ++object;
        }
    wprintf(L"window %ldx%ld at %ld,%ld: background %ld of %ld pixels, object %ld of %ld\n",
            right - left, bottom - top, left, top, background, area, object, inBounds);
    if (background * 10 < area) return fail(L"the view shows no background (black or not drawn)");
    if (object * 50 < inBounds) return fail(L"the view shows its background but no object");
    return 0;
}

int waitCommand(const std::wstring& caption, const wchar_t* seconds, bool forGone) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(_wtof(seconds));
    for (;;) {
        const bool shown = findWindow(caption) != nullptr;
        if (shown != forGone) {
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            wprintf(L"%lld\n", static_cast<long long>(waited.count()));
            return 0;
        }
        if (Clock::now() > end)
            return fail(L"after " + std::wstring(seconds) + L" s a window \"" + caption +
                        (forGone ? L"\" is still shown" : L"\" is not shown"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Prints the ms from the key to FIRST gone (a window that a key unloads goes at once; one
// that a timer unloads waits for it), and the ms from FIRST shown to NEXT shown.
int handover(const std::wstring& first, const wchar_t* key, const std::wstring& next) {
    HWND window = waitForWindow(first, 60);
    const auto shown = Clock::now();
    if (!window) return fail(L"no window \"" + first + L"\"");
    if (!bringForward(window)) return fail(L"window \"" + first + L"\" does not come forward");
    const auto pressed = Clock::now();
    if (!pressKey(key)) return fail(L"not a key: " + std::wstring(key));
    while (findWindow(first) && Clock::now() - pressed < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto gone = Clock::now();
    if (!waitForWindow(next, 20)) return fail(L"no window \"" + next + L"\" after the key");
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    wprintf(L"%lld %lld\n",
            static_cast<long long>(duration_cast<milliseconds>(gone - pressed).count()),
            static_cast<long long>(duration_cast<milliseconds>(Clock::now() - shown).count()));
    return 0;
}

int usage() {
    return fail(
        L"usage: desktop-drive wait|gone CAPTION SECONDS | keys CAPTION KEY... | "
        L"handover FIRST KEY NEXT | paste TEXT | close CAPTION | drawn CAPTION FRAMEBUFFER | list");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return usage();
    const std::wstring command = argv[1];
    if (command == L"list") {
        for (const auto& [window, caption] : shownWindows())
            wprintf(L"%ls\n", caption.c_str());
        return 0;
    }
    if (argc < 3) return usage();
    if ((command == L"wait" || command == L"gone") && argc == 4)
        return waitCommand(argv[2], argv[3], command == L"gone");
    if (command == L"handover" && argc == 5) return handover(argv[2], argv[3], argv[4]);
    if (command == L"keys") return keys(argv[2], argc - 3, argv + 3);
    if (command == L"paste") return paste(argv[2]);
    if (command == L"close") {
        HWND window = findWindow(argv[2]);
        if (!window) return fail(L"no window \"" + std::wstring(argv[2]) + L"\" to close");
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == L"drawn" && argc == 4) return drawn(argv[2], argv[3]);
    return usage();
}
