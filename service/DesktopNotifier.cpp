/*
 * Shows desktop notifications through libnotify, whose functions are looked up at run time instead
 * of being linked. Show goes through Load, which opens the library, fills a Library table with
 * function pointers and starts it; later calls reuse that table until the destructor shuts it
 * down. Both methods share unavailable_: Load clears it only on success and Show sets it again
 * when a notification is not taken.
 */
#include "service/DesktopNotifier.h"

#include <dlfcn.h>

#include "platform/foundation/Log.h"

namespace service {

// The few libnotify and GLib entry points used, with their C signatures (gboolean is an
// int, strings are UTF-8).
struct DesktopNotifier::Library {
    // Laid out like GLib's GError, because the library allocates one and hands back a pointer to
    // it; other types or another order would make message read the wrong bytes.
    struct Error {
        unsigned int domain;
        int code;
        char* message;
    };
    using Init = int (*)(const char* appName);
    using Uninit = void (*)();
    using New = void* (*)(const char* summary, const char* body, const char* icon);
    using ShowFn = int (*)(void* notification, Error** error);
    using Unref = void (*)(void* object);
    using FreeError = void (*)(Error* error);

    void* handle = nullptr;
    Init init = nullptr;
    Uninit uninit = nullptr;
    New create = nullptr;
    ShowFn show = nullptr;
    Unref unref = nullptr;
    FreeError freeError = nullptr;
};

namespace {

template <class F>
bool Symbol(void* handle, const char* name, F& out) {
    // dlsym gives an untyped address, and the cast takes its type from the field passed as out, so
    // that field's declared signature has to match the C function.
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

}  // namespace

DesktopNotifier::~DesktopNotifier() {
    if (!library_) return;
    // uninit is code inside the library, so it has to run before dlclose unmaps it.
    library_->uninit();
    dlclose(library_->handle);
    delete library_;
}

bool DesktopNotifier::Load() {
    if (library_) return true;
    if (unavailable_) return false;
    // Failure is assumed first, so every early return below leaves it remembered.
    unavailable_ = true;
#ifdef __EMSCRIPTEN__
    // A page cannot load libraries: its reminders are logged.
    platform::Log::Debug("notifications: none in a page; reminders are logged");
    return false;
#endif
    void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        platform::Log::Debug(
            "notifications: no desktop notification library (libnotify); reminders are logged");
        return false;
    }
    auto* library = new Library;
    library->handle = handle;
    // g_object_unref and g_error_free come with libnotify's own dependencies.
    const bool found = Symbol(handle, "notify_init", library->init) &&
                       Symbol(handle, "notify_uninit", library->uninit) &&
                       Symbol(handle, "notify_notification_new", library->create) &&
                       Symbol(handle, "notify_notification_show", library->show) &&
                       Symbol(handle, "g_object_unref", library->unref) &&
                       Symbol(handle, "g_error_free", library->freeError);
    // init is called only when all the pointers were found, since && stops at the first missing
    // one.
    if (!found || !library->init("Volley")) {
        platform::Log::Debug(
            "notifications: the desktop notification library does not start; reminders are logged");
        dlclose(handle);
        delete library;
        return false;
    }
    library_ = library;
    unavailable_ = false;
    return true;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (unavailable_ || !Load()) return false;
    void* notification = library_->create(title.c_str(), body.c_str(), nullptr);
    if (!notification) return false;
    Library::Error* error = nullptr;
    const bool shown = library_->show(notification, &error) != 0;
    // The library allocates the error, but the caller owns it, so it is freed once its message has
    // been read.
    if (error) {
        platform::Log::Debug(std::string("notifications: the desktop did not take the reminder: ") +
                             (error->message ? error->message : "no reason given"));
        library_->freeError(error);
    }
    // create handed over a reference, which is dropped whether or not the notification was shown.
    library_->unref(notification);
    // No service on the session bus: stop asking for the rest of the run.
    if (!shown) unavailable_ = true;
    return shown;
}

}  // namespace service
