#pragma once

#include <glib.h>

#include <memory>

// What GLib hands over, freed as GLib frees it.
namespace glib {

struct Free {
    void operator()(gpointer memory) const { g_free(memory); }
};
using Text = std::unique_ptr<gchar, Free>;

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

} // namespace glib
