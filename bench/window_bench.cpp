#include "platform/drawing/canvas.h"
#include "platform/drawing/window_size.h"
#include "platform/sdl/window_pixels.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace plix {
namespace {

// Presenting the whole client area into X11's usual 24-bit window format, as every 20 ms tick
// does, at the scale given as the argument.
void BM_PresentClientArea(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Canvas canvas;
    canvas.setBrushColour(packColour(40, 120, 90));
    canvas.rectangle(0, 0, ClientWidth, ClientHeight);
    const int pitch = ClientWidth * scale * 4;
    std::vector<std::uint8_t> window(static_cast<std::size_t>(pitch) * ClientHeight * scale);
    const PixelLayout xrgb{};
    for (auto _ : state) {
        convertToWindow(canvas.row(0), canvas.stride(), Rect{0, 0, ClientWidth, ClientHeight},
                        scale, xrgb, window.data(), pitch);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_PresentClientArea)->Arg(1)->Arg(2);

} // namespace
} // namespace plix
