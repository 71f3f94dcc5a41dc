/* A Weston module for the Wayland test: a seat with a pointer and a keyboard, as every desktop's
 * compositor offers, which Weston's headless backend (no input devices) lacks. */
#include <libweston/libweston.h>

#include <stdlib.h>

/* Exported by libweston, though left out of its public headers. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor, const char *name);
void weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    (void)argc;
    (void)argv;
    struct weston_seat *seat = calloc(1, sizeof *seat);
    if (!seat)
        return -1;
    weston_seat_init(seat, compositor, "default");
    weston_seat_init_pointer(seat);
    return weston_seat_init_keyboard(seat, NULL);
}
