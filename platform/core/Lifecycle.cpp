/*
 * Turns a Hook value into its enumerator's name, as a string literal that the caller need not
 * free.
 */
#include "platform/core/Lifecycle.h"

namespace platform {

const char* HookName(Hook hook) {
    switch (hook) {
        case Hook::Create:
            return "Create";
        case Hook::Enable:
            return "Enable";
        case Hook::Start:
            return "Start";
        case Hook::FixedUpdate:
            return "FixedUpdate";
        case Hook::ContactBegin:
            return "ContactBegin";
        case Hook::TriggerEnter:
            return "TriggerEnter";
        case Hook::Update:
            return "Update";
        case Hook::Disable:
            return "Disable";
        case Hook::Destroy:
            return "Destroy";
        case Hook::ApplicationPause:
            return "ApplicationPause";
        case Hook::ApplicationQuit:
            return "ApplicationQuit";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer, so
    // callers still get a printable string.
    return "?";
}

}  // namespace platform
