// Takes a picture of the whole X screen (the root window with everything on it) and
// writes it as PNG, so that the real-window tests need no image program beyond what the
// build makes.
//
// Usage: x11_screenshot OUTPUT.png
// Exits 0 when written; 1 with one line on standard error otherwise.

// Qt first: Xlib defines macros (Status, Bool) that Qt's headers use as names.
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>

namespace {

// The 8-bit value of one colour channel of a pixel, by the visual's mask for it.
int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: x11_screenshot OUTPUT.png\n");
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_screenshot: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* shot = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) {
        std::fprintf(stderr, "x11_screenshot: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    QImage image(shot->width, shot->height, QImage::Format_RGB32);
    for (int y = 0; y < shot->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < shot->width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            line[x] = qRgb(channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                           channel(pixel, shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "x11_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
