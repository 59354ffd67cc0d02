#include "Platform/Display/X11ScaledPresent.h"

#include <SDL2/SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRASSVOLT_WITH_XRENDER)
#define BRASSVOLT_X11_SCALING 1
#include <epoxy/gl.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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

class RenderScaling final : public X11ScaledPresent {
public:
    RenderScaling(X11Handles x11, int width, int height)
        : display_(x11.display), window_(x11.window), width_(width), height_(height) {}

    ~RenderScaling() override {
        if (display_ == nullptr) return;
        // The window may be gone already.
        XErrorTrap trap(display_);
        if (source_ != 0) XRenderFreePicture(display_, source_);
        if (target_ != 0) XRenderFreePicture(display_, target_);
        if (pixmap_ != 0) XFreePixmap(display_, pixmap_);
        if (gc_ != nullptr) XFreeGC(display_, gc_);
        if (attached_) XShmDetach(display_, &shm_);
        if (image_ != nullptr) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        if (shm_.shmaddr != nullptr && shm_.shmaddr != reinterpret_cast<char*>(-1)) {
            shmdt(shm_.shmaddr);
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
        XRenderPictFormat* format = XRenderFindVisualFormat(display_, attributes.visual);
        if (format == nullptr) return false;
        XErrorTrap trap(display_);
        image_ = XShmCreateImage(display_, attributes.visual, 24, ZPixmap, nullptr, &shm_,
                                 static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        if (image_ == nullptr || image_->bits_per_pixel != 32 ||
            image_->bytes_per_line != width_ * 4) {
            return false;
        }
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height_,
                            IPC_CREAT | 0600);
        if (shm_.shmid < 0) return false;
        shm_.shmaddr = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        // Gone with the last detach, whatever ends the program.
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        if (shm_.shmaddr == reinterpret_cast<char*>(-1)) return false;
        image_->data = shm_.shmaddr;
        shm_.readOnly = True;
        // A server on another machine cannot attach the segment: the error says so.
        attached_ = XShmAttach(display_, &shm_) != False;
        if (!attached_ || trap.Failed()) return false;
        pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), 24);
        gc_ = XCreateGC(display_, pixmap_, 0, nullptr);
        source_ = XRenderCreatePicture(display_, pixmap_, format, 0, nullptr);
        target_ = XRenderCreatePicture(display_, window_, format, 0, nullptr);
        // The picture's edge repeats outward as GL clamps.
        XRenderPictureAttributes pad{};
        pad.repeat = RepeatPad;
        XRenderChangePicture(display_, source_, CPRepeat, &pad);
        return !trap.Failed();
    }

    bool Present(unsigned framebuffer, int windowWidth, int windowHeight) override {
        if (windowWidth <= 0 || windowHeight <= 0) return true;
        // The frame is read out while the server still scales the last one, and copied into
        // the shared memory once the server has answered, having read that out of it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        frame_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, frame_.data());
        XSync(display_, False);
        std::memcpy(shm_.shmaddr, frame_.data(), frame_.size() * sizeof(std::uint32_t));
        XShmPutImage(display_, pixmap_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(width_),
                     static_cast<unsigned>(height_), False);
        // Scaled to fit keeping the shape, centred, as the GL copy places it.
        const double scale = std::min(static_cast<double>(windowWidth) / width_,
                                      static_cast<double>(windowHeight) / height_);
        const int shownWidth = static_cast<int>(width_ * scale);
        const int shownHeight = static_cast<int>(height_ * scale);
        const int left = (windowWidth - shownWidth) / 2;
        const int top = windowHeight - shownHeight - (windowHeight - shownHeight) / 2;
        if (shownWidth != lastShownWidth_ || shownHeight != lastShownHeight_) {
            // A window's pixel at (x, y) of the shown area samples the picture at its centre
            // mapped back; GL's rows run from the bottom, so y is turned over too.
            const double kx = static_cast<double>(width_) / shownWidth;
            const double ky = static_cast<double>(height_) / shownHeight;
            XTransform transform = {{{XDoubleToFixed(kx), 0, 0},
                                     {0, XDoubleToFixed(-ky), XDoubleToFixed(height_)},
                                     {0, 0, XDoubleToFixed(1)}}};
            XRenderSetPictureTransform(display_, source_, &transform);
            // Bilinear, as GL's scaling copy; a picture at its own size is copied as it is.
            char bilinear[] = "bilinear", nearest[] = "nearest";
            const bool ownSize = shownWidth == width_ && shownHeight == height_;
            XRenderSetPictureFilter(display_, source_, ownSize ? nearest : bilinear, nullptr, 0);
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
        XRenderComposite(display_, PictOpSrc, source_, None, target_, 0, 0, 0, 0, left, top,
                         static_cast<unsigned>(shownWidth), static_cast<unsigned>(shownHeight));
        // Scaled by the server while the next frame is drawn.
        XFlush(display_);
        return true;
    }

private:
    ::Display* display_;
    ::Window window_;
    int width_;
    int height_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
    Picture source_ = 0;
    Picture target_ = 0;
    int lastShownWidth_ = 0;
    int lastShownHeight_ = 0;
    std::vector<std::uint32_t> frame_;
};

}  // namespace

std::unique_ptr<X11ScaledPresent> X11ScaledPresent::Create(SDL_Window* window, int width,
                                                           int height) {
    const X11Handles x11 = X11HandlesOf(window);
    if (x11.display == nullptr || width <= 0 || height <= 0) return nullptr;
    auto present = std::make_unique<RenderScaling>(x11, width, height);
    if (!present->Open()) return nullptr;
    return present;
}

#else

std::unique_ptr<X11ScaledPresent> X11ScaledPresent::Create(SDL_Window*, int, int) {
    return nullptr;
}

#endif

}  // namespace Platform::Display
