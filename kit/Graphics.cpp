#include "kit/Graphics.h"

namespace kit {

struct GraphicsCommand {};
struct Graphics::Pen {};

Graphics::Graphics() : pen_(std::make_unique<Pen>()) {}
Graphics::~Graphics() = default;
Graphics::Graphics(const Graphics& o) : commands_(o.commands_), pen_(std::make_unique<Pen>(*o.pen_)), bounds_(o.bounds_) {}
Graphics& Graphics::operator=(const Graphics& o) {
    if (this != &o) { commands_ = o.commands_; pen_ = std::make_unique<Pen>(*o.pen_); bounds_ = o.bounds_; }
    return *this;
}
Graphics::Graphics(Graphics&&) noexcept = default;
Graphics& Graphics::operator=(Graphics&&) noexcept = default;

void Graphics::clear() { commands_.clear(); bounds_ = {}; }
void Graphics::beginFill(uint32_t, double) {}
void Graphics::beginBitmapFill(std::shared_ptr<BitmapData>, const Matrix&, bool, bool) {}
void Graphics::endFill() {}
void Graphics::lineStyle(double, uint32_t, double) {}
void Graphics::lineStyle() {}
void Graphics::moveTo(double, double) {}
void Graphics::lineTo(double, double) {}
void Graphics::drawRect(double, double, double, double) {}
void Graphics::drawCircle(double, double, double) {}
void Graphics::drawTriangles(const std::vector<double>&, const std::vector<int>&, const std::vector<double>&) {}
void Graphics::drawTiles(const Tilesheet&, const std::vector<float>&, bool, int) {}
void Graphics::render(RenderTarget&, const Matrix&, const ColorTransform&) const {}
bool Graphics::hitTest(double, double) const { return false; }
Rectangle Graphics::bounds() const { return bounds_; }
bool Graphics::isEmpty() const { return commands_.empty(); }
void Graphics::flushPath() {}
void Graphics::push(GraphicsCommand&& c) { commands_.push_back(std::move(c)); }

} // namespace kit
