// A yardstick for bench/window_measure.sh, built by it: times a program from its start to the
// first frame its window shows, or saves the screen as a PNG.
//
//   window_probe first-frame PROGRAM [ARGUMENTS...]
//       starts PROGRAM, waits for its top-level window to be mapped and to show a drawn picture
//       (at least MinColours colours: a plain background does not count), prints the milliseconds
//       from the start, and ends the program.
//   window_probe snap FILE.png
//       writes the whole screen to FILE.png.
//   window_probe pixel X Y
//       prints the colour of the screen's pixel (X, Y) as "R G B".
//   window_probe maximise WINDOW 1|0
//       asks the window manager to maximise the window WINDOW (an X window id), or to restore it,
//       as its maximise button does.
//   window_probe damage WINDOW SECONDS
//       counts, for SECONDS, the frames the window WINDOW (an X window id) shows and the pixels
//       they change, and prints "FRAMES PIXELS". Every picture a program puts into its window is
//       reported as damaged rectangles, so the pixels are what the program sent to the X server;
//       the puts of one frame come within a few milliseconds, frames about 16 ms apart.
//
// X DAMAGE wakes the probe whenever the window's pixels change, so it neither polls nor misses a
// frame.
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MinColours = 3, TimeoutMs = 20000 };

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Whether the window shows at least MinColours different pixel values.
static int looksDrawn(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return 0;
    }
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    unsigned long seen[MinColours];
    int count = 0;
    for (int y = 0; y < attributes.height && count < MinColours; ++y) {
        for (int x = 0; x < attributes.width && count < MinColours; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            int known = 0;
            for (int i = 0; i < count; ++i) {
                known |= seen[i] == pixel;
            }
            if (!known) {
                seen[count++] = pixel;
            }
        }
    }
    XDestroyImage(image);
    return count >= MinColours;
}

// The display, with the DAMAGE extension's first event number in damageEvent; NULL, said on
// standard error, when either is missing.
static Display* openDamageDisplay(int* damageEvent) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_probe: cannot open the display\n");
        return NULL;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(display, damageEvent, &damageError)) {
        fprintf(stderr, "window_probe: the X server has no DAMAGE extension\n");
        XCloseDisplay(display);
        return NULL;
    }
    return display;
}

static int firstFrame(char** command) {
    int damageEvent = 0;
    Display* display = openDamageDisplay(&damageEvent);
    if (display == NULL) {
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        perror("window_probe: cannot start the program");
        _exit(127);
    }
    Window window = None;
    Damage damage = None;
    double drawnAt = -1;
    while (drawnAt < 0 && nowMs() - start < TimeoutMs) {
        if (XPending(display) == 0) {
            struct pollfd wait = {ConnectionNumber(display), POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && window == None && event.xmap.event == root) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, event.xmap.window, &attributes);
            if (attributes.width < 50 || attributes.height < 50) {
                continue; // not the game's window
            }
            window = event.xmap.window;
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            if (looksDrawn(display, window)) {
                drawnAt = nowMs();
            }
        } else if (event.type == damageEvent + XDamageNotify && damage != None) {
            XDamageSubtract(display, damage, None, None);
            if (looksDrawn(display, window)) {
                drawnAt = nowMs();
            }
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    if (drawnAt < 0) {
        fprintf(stderr, "window_probe: no drawn window within %d ms\n", TimeoutMs);
        return 1;
    }
    printf("%.1f\n", drawnAt - start);
    return 0;
}

static int snap(const char* path) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    FILE* file = fopen(path, "wb");
    if (image == NULL || file == NULL) {
        fprintf(stderr, "window_probe: cannot snap the screen into %s\n", path);
        return 1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        fprintf(stderr, "window_probe: cannot write %s\n", path);
        return 1;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)attributes.width, (png_uint_32)attributes.height, 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    unsigned char* row = malloc((size_t)attributes.width * 3);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[x * 3] = (unsigned char)((pixel & image->red_mask) >> 16);
            row[x * 3 + 1] = (unsigned char)((pixel & image->green_mask) >> 8);
            row[x * 3 + 2] = (unsigned char)(pixel & image->blue_mask);
        }
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    fclose(file);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

static int pixel(int x, int y) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) {
        fprintf(stderr, "window_probe: no pixel (%d, %d) on the screen\n", x, y);
        XCloseDisplay(display);
        return 1;
    }
    const unsigned long value = XGetPixel(image, 0, 0);
    printf("%lu %lu %lu\n", (value & image->red_mask) >> 16, (value & image->green_mask) >> 8,
           value & image->blue_mask);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

static int maximise(Window window, int on) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0; // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
    event.xclient.data.l[1] = (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    event.xclient.data.l[2] = (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

// Puts closer together than this (server milliseconds) count as one frame: a frame may be put in
// parts, and frames come a display refresh (16 ms) apart.
enum { SameFrameMs = 8 };

static int damage(Window window, double seconds) {
    int damageEvent = 0;
    Display* display = openDamageDisplay(&damageEvent);
    if (display == NULL) {
        return 1;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    long frames = 0;
    double pixels = 0;
    int seenAny = 0;
    Time lastPut = 0;
    const double start = nowMs();
    while (nowMs() - start < seconds * 1000.0) {
        if (XPending(display) == 0) {
            struct pollfd wait = {ConnectionNumber(display), POLLIN, 0};
            poll(&wait, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent + XDamageNotify) {
            continue;
        }
        const XDamageNotifyEvent* notify = (const XDamageNotifyEvent*)&event;
        if (!seenAny || notify->timestamp - lastPut >= SameFrameMs) {
            ++frames;
        }
        seenAny = 1;
        lastPut = notify->timestamp;
        pixels += (double)notify->area.width * notify->area.height;
    }
    XCloseDisplay(display);
    printf("%ld %.0f\n", frames, pixels);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "first-frame") == 0) {
        return firstFrame(argv + 2);
    }
    if (argc == 3 && strcmp(argv[1], "snap") == 0) {
        return snap(argv[2]);
    }
    if (argc == 4 && strcmp(argv[1], "maximise") == 0) {
        return maximise((Window)strtoul(argv[2], NULL, 0), atoi(argv[3]));
    }
    if (argc == 4 && strcmp(argv[1], "pixel") == 0) {
        return pixel(atoi(argv[2]), atoi(argv[3]));
    }
    if (argc == 4 && strcmp(argv[1], "damage") == 0) {
        return damage((Window)strtoul(argv[2], NULL, 0), atof(argv[3]));
    }
    fprintf(stderr, "usage: window_probe first-frame PROGRAM [ARGUMENTS...]\n"
                    "       window_probe snap FILE.png\n"
                    "       window_probe pixel X Y\n"
                    "       window_probe maximise WINDOW 1|0\n"
                    "       window_probe damage WINDOW SECONDS\n");
    return 2;
}
