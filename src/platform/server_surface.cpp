#include "platform/server_surface.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#ifdef OPSARO_HAVE_XCB
#include <xcb/xcb.h>

#include <dlfcn.h>
#endif

namespace platform {

namespace {

// The store being followed while ServerStore::madeBy runs its `make`.
struct Made {
    xcb_connection_t* connection = nullptr;
    std::uint32_t segment = 0;
    std::uint32_t bytes = 0;
};
Made* following = nullptr;
std::atomic<long> rowsRead{0};

#ifdef OPSARO_HAVE_XCB
using PutImage = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t,
                                       std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                       std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                                       std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                       std::uint32_t);

// The shared-memory extension's library, which the toolkit's display plugin
// loads with it.
void* sharedMemoryCall(const char* name) {
    static void* const library = ::dlopen("libxcb-shm.so.0", RTLD_NOW | RTLD_LOCAL);
    return library ? ::dlsym(library, name) : nullptr;
}

// A store the toolkit made: noted when it is being followed.
void storeMade(xcb_connection_t* connection, std::uint32_t segment, std::uint32_t bytes) {
    if (following) *following = {connection, segment, bytes};
}
#endif

} // namespace

ServerStore ServerStore::madeBy(const std::function<void()>& make) {
    Made made;
    Made* const outer = std::exchange(following, &made);
    try {
        make();
    } catch (...) {
        following = outer;
        throw;
    }
    following = outer;
    ServerStore store;
#ifdef OPSARO_HAVE_XCB
    if (!made.connection || xcb_connection_has_error(made.connection)) return store;
    const xcb_setup_t* setup = xcb_get_setup(made.connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen) return store;
    // Read as pictures of the screen's depth, four bytes a pixel as the
    // store has them.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth && f.data->bits_per_pixel == 32) {
            store.connection_ = made.connection;
            store.segment_ = made.segment;
            store.bytes_ = made.bytes;
            store.root_ = screen->root;
            store.depth_ = screen->root_depth;
        }
#endif
    return store;
}

void ServerStore::readRows(int width, int height, int top, int count) {
#ifdef OPSARO_HAVE_XCB
    static const auto put = reinterpret_cast<PutImage>(sharedMemoryCall("xcb_shm_put_image"));
    if (!connection_ || !put || width <= 0 || width > 65535 || height <= 0 || height > 65535 ||
        top < 0 || count <= 0 || top + count > height ||
        std::uint64_t(width) * std::uint64_t(height) * 4 > bytes_ ||
        xcb_connection_has_error(connection_))
        return;
    // A picture of the band's size, made and freed with the read: the server
    // holds nothing of it between bands.
    const xcb_pixmap_t band = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, depth_, band, root_, std::uint16_t(width), std::uint16_t(count));
    const xcb_gcontext_t context = xcb_generate_id(connection_);
    xcb_create_gc(connection_, context, band, 0, nullptr);
    put(connection_, band, context, std::uint16_t(width), std::uint16_t(height), 0,
        std::uint16_t(top), std::uint16_t(width), std::uint16_t(count), 0, 0, depth_,
        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
    xcb_free_gc(connection_, context);
    xcb_free_pixmap(connection_, band);
    xcb_flush(connection_);
    rowsRead.fetch_add(count);
#else
    (void)width;
    (void)height;
    (void)top;
    (void)count;
#endif
}

long serverStoreRowsRead() {
    return rowsRead.load();
}

} // namespace platform

#ifdef OPSARO_HAVE_XCB
// The call with which the toolkit's display plugin has the server make a
// store shared with it is the program's own, exported from it: it is the one
// the plugin reaches. It passes the call on to the library's own and notes
// the store. (Where the server cannot make one, the toolkit makes it and the
// server attaches it; such a store is left to be read at the show.)
namespace {

struct SegmentCookie {
    unsigned int sequence;
};
using CreateSegment = SegmentCookie (*)(xcb_connection_t*, std::uint32_t, std::uint32_t,
                                        std::uint8_t);

} // namespace

extern "C" {

Q_DECL_EXPORT SegmentCookie xcb_shm_create_segment(xcb_connection_t* connection,
                                                   std::uint32_t segment, std::uint32_t size,
                                                   std::uint8_t readOnly) {
    static const auto own =
        reinterpret_cast<CreateSegment>(platform::sharedMemoryCall("xcb_shm_create_segment"));
    if (!own) return {0};
    const SegmentCookie cookie = own(connection, segment, size, readOnly);
    platform::storeMade(connection, segment, size);
    return cookie;
}

} // extern "C"
#endif
