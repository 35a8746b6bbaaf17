// Leaks on purpose, from our own code running under the main loop's callbacks: a GLib idle
// source and a GObject closure. Run under AddressSanitizer with the project's suppressions,
// both leaks must be reported; a rule that names a whole library would hide them, since the
// library's dispatch frames lie below every callback.
#include <glib-object.h>
#include <glib.h>

#include <cstdio>
#include <cstring>

namespace
{
void* g_keep = nullptr;

__attribute__((noinline)) void leakedInIdleCallback()
{
    char* block = new char[48];
    std::strcpy(block, "idle");
    g_keep = block;
}

__attribute__((noinline)) void leakedInClosure()
{
    char* block = new char[80];
    std::strcpy(block, "closure");
    g_keep = block;
}

void closureCallback()
{
    leakedInClosure();
}

gboolean onIdle(gpointer loop)
{
    leakedInIdleCallback();
    GClosure* closure = g_cclosure_new(G_CALLBACK(closureCallback), nullptr, nullptr);
    g_closure_set_marshal(closure, g_cclosure_marshal_VOID__VOID);
    g_closure_ref(closure);
    g_closure_sink(closure);
    GValue instance = G_VALUE_INIT;
    g_value_init(&instance, G_TYPE_POINTER);
    g_closure_invoke(closure, nullptr, 1, &instance, nullptr);
    g_value_unset(&instance);
    g_closure_unref(closure);
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}
} // namespace

int main()
{
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_idle_add(onIdle, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    // Only the stacks of the allocations keep them reachable from nowhere.
    g_keep = nullptr;
    std::puts("leak probe ran");
    // The leak report ends the process without flushing what is buffered.
    std::fflush(stdout);
    return 0;
}
