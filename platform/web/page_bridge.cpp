/*
 * Gives the game plain C++ calls for the host object the page stored as Module.page. The
 * EM_ASYNC_JS functions await the page's promises, so the compiled code stops there while the page
 * keeps running, then resumes in place. page_release_saved_files and page_note_save are plain
 * EM_JS calls that do not wait. Each wrapper only turns C++ strings into pointers and integer
 * results into bools.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

namespace {

// The page's side of each call; `Module.page` is the host the page gave
// the game when it started it.
EM_ASYNC_JS(int, page_next_byte, (int milliseconds), { return await Module.page.nextByte(milliseconds); });
EM_ASYNC_JS(void, page_sleep, (int milliseconds), { await Module.page.sleep(milliseconds); });
EM_ASYNC_JS(int, page_hold_saved_file, (const char* path), {
    return (await Module.page.holdSavedFile(FS.cwd(), UTF8ToString(path))) ? 1 : 0;
});
EM_JS(void, page_release_saved_files, (), { Module.page.releaseSavedFiles(); });
// Any falsy answer from storeSavedFiles counts as stored; otherwise that answer becomes the
// reason, cut by stringToUTF8 to fit size bytes with its terminator.
EM_ASYNC_JS(int, page_store_saved_files, (char* reason, int size), {
    const refused = await Module.page.storeSavedFiles(FS);
    if (!refused) return 1;
    stringToUTF8("the browser's storage refused the save: " + refused, reason, size);
    return 0;
});

EM_JS(void, page_note_save, (const char* name, const char* text, int size), {
    Module.page.noteSave(UTF8ToString(name), HEAPU8.slice(text, text + size));
});

const int REASON_SIZE = 256;

}  // namespace

int PageNextByte(int milliseconds) { return page_next_byte(milliseconds); }

void PageSleep(int milliseconds) { page_sleep(milliseconds); }

bool PageHoldSavedFile(const std::string& path) { return page_hold_saved_file(path.c_str()) != 0; }

void PageReleaseSavedFiles() { page_release_saved_files(); }

bool PageStoreSavedFiles(std::string& reason) {
    char refused[REASON_SIZE] = "";
    if (page_store_saved_files(refused, REASON_SIZE)) return true;
    reason = refused;
    return false;
}

void PageNoteSave(const std::string& name, const std::string& text) {
    page_note_save(name.c_str(), text.data(), static_cast<int>(text.size()));
}
