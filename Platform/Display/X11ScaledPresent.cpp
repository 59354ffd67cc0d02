#include "Platform/Display/X11ScaledPresent.h"

#include <SDL2/SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRASSVOLT_WITH_XRENDER)
#define BRASSVOLT_X11_SCALING 1
#include <epoxy/gl.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Display/Rgb565Widening.h"
#include "Platform/Display/X11Handles.h"
#include "Platform/Display/XErrorTrap.h"

// Last: Xlib defines Status and BadValue as macros, names the project's headers use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#endif

namespace Platform::Display {

#ifdef BRASSVOLT_X11_SCALING
namespace {

// One frame's pixels in memory shared with the X server.
struct SharedImage {
    XShmSegmentInfo shm{};
    XImage* image = nullptr;
    bool attached = false;
    // The request that last put the image: the memory is the server's to read until then.
    unsigned long putRequest = 0;
};

class RenderScaling final : public X11ScaledPresent {
public:
    RenderScaling(X11Handles x11, int width, int height, int bits, Widening widening)
        : display_(x11.display),
          window_(x11.window),
          width_(width),
          height_(height),
          bits_(bits),
          widening_(widening) {}

    ~RenderScaling() override {
        if (display_ == nullptr) return;
        // The window may be gone already.
        XErrorTrap trap(display_);
        if (source_ != 0) XRenderFreePicture(display_, source_);
        if (widened_ != 0) XRenderFreePicture(display_, widened_);
        if (widenedPixmap_ != 0) XFreePixmap(display_, widenedPixmap_);
        if (target_ != 0) XRenderFreePicture(display_, target_);
        if (pixmap_ != 0) XFreePixmap(display_, pixmap_);
        if (gc_ != nullptr) XFreeGC(display_, gc_);
        for (SharedImage& image : images_) {
            if (image.attached) XShmDetach(display_, &image.shm);
        }
        for (SharedImage& image : images_) {
            if (image.image != nullptr) {
                image.image->data = nullptr;
                XDestroyImage(image.image);
            }
            if (image.shm.shmaddr != nullptr && image.shm.shmaddr != reinterpret_cast<char*>(-1)) {
                shmdt(image.shm.shmaddr);
            }
        }
    }

    bool Open() {
        int event = 0, error = 0;
        if (display_ == nullptr || XShmQueryExtension(display_) == False ||
            XRenderQueryExtension(display_, &event, &error) == False) {
            return false;
        }
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window_, &attributes) == 0) return false;
        const Visual* visual = attributes.visual;
        // GL's BGRA bytes are exactly such a server's pixels.
        if (attributes.depth != 24 || visual == nullptr || visual->c_class != TrueColor ||
            visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
            visual->blue_mask != 0xFF || ImageByteOrder(display_) != LSBFirst) {
            return false;
        }
        XRenderPictFormat* windowFormat = XRenderFindVisualFormat(display_, attributes.visual);
        if (windowFormat == nullptr) return false;
        XRenderPictFormat* sourceFormat = windowFormat;
        if (bits_ == 16) {
            if (!LearnRgb565Widening(&glWidening_)) return false;
            // The server's Render widens 16-bit pixels by repeating their bits; where GL does
            // the same, the raw pixels go to the server as they are and it widens them while
            // the next frame is drawn.
            XRenderPictFormat* rgb565 =
                widening_ == Widening::ByTheServerWherePossible && glWidening_.repeatsBits
                    ? Rgb565Format()
                    : nullptr;
            if (rgb565 != nullptr) {
                sourceFormat = rgb565;
                pixels_ = Pixels::Raw565;
            } else {
                pixels_ = Pixels::Widened565;
                raw_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
            }
        }
        completionEvent_ = XShmGetEventBase(display_) + ShmCompletion;
        XErrorTrap trap(display_);
        for (SharedImage& image : images_) {
            if (!OpenImage(attributes.visual, &image)) return false;
        }
        if (trap.Failed()) return false;
        pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), ImageDepth());
        gc_ = XCreateGC(display_, pixmap_, 0, nullptr);
        source_ = XRenderCreatePicture(display_, pixmap_, sourceFormat, 0, nullptr);
        target_ = XRenderCreatePicture(display_, window_, windowFormat, 0, nullptr);
        // The picture's edge repeats outward as GL clamps.
        XRenderPictureAttributes pad{};
        pad.repeat = RepeatPad;
        XRenderChangePicture(display_, source_, CPRepeat, &pad);
        if (pixels_ == Pixels::Raw565) {
            // Shown or widened at its own size, turned over.
            SetScaling(source_, width_, height_, false);
            widenedPixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(width_),
                                           static_cast<unsigned>(height_), 24);
            widened_ = XRenderCreatePicture(display_, widenedPixmap_, windowFormat, 0, nullptr);
            XRenderChangePicture(display_, widened_, CPRepeat, &pad);
        }
        return !trap.Failed();
    }

    bool Present(unsigned framebuffer, int windowWidth, int windowHeight) override {
        if (windowWidth <= 0 || windowHeight <= 0) return true;
        // Two images take turns: this frame is read into the one the server put two frames
        // ago, while it may still be scaling the last one from the other.
        SharedImage& image = images_[next_];
        next_ = (next_ + 1) % images_.size();
        WaitUntilPut(image);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        switch (pixels_) {
            case Pixels::Bgrx:
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, image.shm.shmaddr);
                break;
            case Pixels::Raw565:
                // GL pads each row to 4 bytes, as the image's rows are padded.
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                             image.shm.shmaddr);
                break;
            case Pixels::Widened565:
                glPixelStorei(GL_PACK_ALIGNMENT, 2);
                glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, raw_.data());
                WidenRgb565(raw_.data(), width_, height_, glWidening_,
                            reinterpret_cast<std::uint32_t*>(image.shm.shmaddr));
                break;
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        image.putRequest = NextRequest(display_);
        // Its completion event, read with the window's events, tells when the memory is free.
        XShmPutImage(display_, pixmap_, gc_, image.image, 0, 0, 0, 0, static_cast<unsigned>(width_),
                     static_cast<unsigned>(height_), True);
        // Scaled to fit keeping the shape, centred, as the GL copy places it.
        const double scale = std::min(static_cast<double>(windowWidth) / width_,
                                      static_cast<double>(windowHeight) / height_);
        const int shownWidth = static_cast<int>(width_ * scale);
        const int shownHeight = static_cast<int>(height_ * scale);
        const int left = (windowWidth - shownWidth) / 2;
        const int top = windowHeight - shownHeight - (windowHeight - shownHeight) / 2;
        const bool ownSize = shownWidth == width_ && shownHeight == height_;
        Picture shown = source_;
        if (pixels_ == Pixels::Raw565 && !ownSize) {
            // Scaled straight from 16-bit pixels, the server takes its slow road: it widens
            // them into a picture of 8-bit channels first (turned over, at their own size).
            XRenderComposite(display_, PictOpSrc, source_, None, widened_, 0, 0, 0, 0, 0, 0,
                             static_cast<unsigned>(width_), static_cast<unsigned>(height_));
            shown = widened_;
        }
        // Raw 16-bit pixels shown at their own size keep the transform Open gave them; the
        // picture that is scaled follows the window.
        const bool followsWindow = pixels_ != Pixels::Raw565 || shown == widened_;
        if (followsWindow && (shownWidth != lastShownWidth_ || shownHeight != lastShownHeight_)) {
            SetScaling(shown, shownWidth, shownHeight,
                       shown == widened_ || pixels_ == Pixels::Widened565);
            lastShownWidth_ = shownWidth;
            lastShownHeight_ = shownHeight;
        }
        // The bars either side, black.
        const XRenderColor black{0, 0, 0, 0xFFFF};
        XRectangle bars[4] = {};
        int count = 0;
        const auto bar = [&](int x, int y, int w, int h) {
            if (w > 0 && h > 0) {
                bars[count++] = {static_cast<short>(x), static_cast<short>(y),
                                 static_cast<unsigned short>(w), static_cast<unsigned short>(h)};
            }
        };
        bar(0, 0, windowWidth, top);
        bar(0, top + shownHeight, windowWidth, windowHeight - top - shownHeight);
        bar(0, top, left, shownHeight);
        bar(left + shownWidth, top, windowWidth - left - shownWidth, shownHeight);
        if (count > 0) XRenderFillRectangles(display_, PictOpSrc, target_, &black, bars, count);
        XRenderComposite(display_, PictOpSrc, shown, None, target_, 0, 0, 0, 0, left, top,
                         static_cast<unsigned>(shownWidth), static_cast<unsigned>(shownHeight));
        // Scaled by the server while the next frame is drawn.
        XFlush(display_);
        return true;
    }

private:
    // Has `picture` (width_ x height_, its rows from the top or from the bottom as GL's) shown
    // at shownWidth x shownHeight: a window's pixel at (x, y) of the shown area samples the
    // picture at its centre mapped back, turned over where the rows run from the bottom.
    void SetScaling(Picture picture, int shownWidth, int shownHeight, bool fromTop) {
        const double kx = static_cast<double>(width_) / shownWidth;
        const double ky = static_cast<double>(height_) / shownHeight;
        XTransform transform = {
            {{XDoubleToFixed(kx), 0, 0},
             {0, XDoubleToFixed(fromTop ? ky : -ky), fromTop ? 0 : XDoubleToFixed(height_)},
             {0, 0, XDoubleToFixed(1)}}};
        XRenderSetPictureTransform(display_, picture, &transform);
        // Bilinear, as GL's scaling copy; a picture at its own size is copied as it is.
        char bilinear[] = "bilinear", nearest[] = "nearest";
        const bool ownSize = shownWidth == width_ && shownHeight == height_;
        XRenderSetPictureFilter(display_, picture, ownSize ? nearest : bilinear, nullptr, 0);
    }

    // How the frame's pixels go to the server: as 4-byte pixels read from GL, or as GL's raw
    // 16-bit pixels, widened by the server or here.
    enum class Pixels { Bgrx, Raw565, Widened565 };

    unsigned ImageDepth() const { return pixels_ == Pixels::Raw565 ? 16 : 24; }

    // The server's Render format of 16-bit pixels as GL's, where it has pixmaps of them.
    XRenderPictFormat* Rgb565Format() {
        int count = 0;
        XPixmapFormatValues* formats = XListPixmapFormats(display_, &count);
        bool sixteen = false;
        for (int i = 0; i < count; ++i) {
            sixteen = sixteen || (formats[i].depth == 16 && formats[i].bits_per_pixel == 16);
        }
        if (formats != nullptr) XFree(formats);
        if (!sixteen) return nullptr;
        XRenderPictFormat wanted{};
        wanted.type = PictTypeDirect;
        wanted.depth = 16;
        wanted.direct.red = 11;
        wanted.direct.redMask = 0x1F;
        wanted.direct.green = 5;
        wanted.direct.greenMask = 0x3F;
        wanted.direct.blue = 0;
        wanted.direct.blueMask = 0x1F;
        wanted.direct.alphaMask = 0;
        const unsigned long mask = PictFormatType | PictFormatDepth | PictFormatRed |
                                   PictFormatRedMask | PictFormatGreen | PictFormatGreenMask |
                                   PictFormatBlue | PictFormatBlueMask | PictFormatAlphaMask;
        return XRenderFindFormat(display_, mask, &wanted, 0);
    }

    bool OpenImage(Visual* visual, SharedImage* image) {
        const unsigned depth = ImageDepth();
        image->image =
            XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &image->shm,
                            static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        // Rows as GL packs them at an alignment of 4.
        const int pixelBytes = depth == 16 ? 2 : 4;
        if (image->image == nullptr || image->image->bits_per_pixel != pixelBytes * 8 ||
            image->image->bytes_per_line != (width_ * pixelBytes + 3) / 4 * 4) {
            return false;
        }
        image->shm.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image->image->bytes_per_line) * height_,
                   IPC_CREAT | 0600);
        if (image->shm.shmid < 0) return false;
        image->shm.shmaddr = static_cast<char*>(shmat(image->shm.shmid, nullptr, 0));
        // Gone with the last detach, whatever ends the program.
        shmctl(image->shm.shmid, IPC_RMID, nullptr);
        if (image->shm.shmaddr == reinterpret_cast<char*>(-1)) return false;
        image->image->data = image->shm.shmaddr;
        image->shm.readOnly = True;
        // A server on another machine cannot attach the segment: the error says so.
        image->attached = XShmAttach(display_, &image->shm) != False;
        return image->attached;
    }

    // Returns once the server has carried out the image's last put (read its memory). Mostly it
    // has, and its completion event is in: then nothing waits on the server.
    void WaitUntilPut(const SharedImage& image) {
        if (image.putRequest == 0) return;
        // Reading the events that came in moves Xlib's count of requests carried out on. Our
        // completions are taken out; the window's own events stay for SDL.
        XEvent event;
        while (XCheckTypedEvent(display_, completionEvent_, &event) != False) {
        }
        if (static_cast<long>(LastKnownRequestProcessed(display_) - image.putRequest) < 0) {
            XSync(display_, False);
        }
    }

    ::Display* display_;
    ::Window window_;
    int width_;
    int height_;
    int bits_;
    Widening widening_;
    Pixels pixels_ = Pixels::Bgrx;
    std::array<SharedImage, 2> images_{};
    std::size_t next_ = 0;
    int completionEvent_ = 0;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
    Picture source_ = 0;
    // 16-bit pixels widened by the server, to be scaled (see Present).
    Pixmap widenedPixmap_ = 0;
    Picture widened_ = 0;
    Picture target_ = 0;
    int lastShownWidth_ = 0;
    int lastShownHeight_ = 0;
    // How GL's read-back widens 16-bit pixels, and (widened here) a frame as GL holds it.
    std::vector<std::uint16_t> raw_;
    Rgb565Widening glWidening_;
};

}  // namespace

std::unique_ptr<X11ScaledPresent> X11ScaledPresent::Create(SDL_Window* window, int width,
                                                           int height, int bits,
                                                           Widening widening) {
    const X11Handles x11 = X11HandlesOf(window);
    if (x11.display == nullptr || width <= 0 || height <= 0 || (bits != 16 && bits != 32)) {
        return nullptr;
    }
    auto present = std::make_unique<RenderScaling>(x11, width, height, bits, widening);
    if (!present->Open()) return nullptr;
    return present;
}

#else

std::unique_ptr<X11ScaledPresent> X11ScaledPresent::Create(SDL_Window*, int, int, int, Widening) {
    return nullptr;
}

#endif

}  // namespace Platform::Display
