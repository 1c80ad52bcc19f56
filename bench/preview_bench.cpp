// Frames of the preview while it turns around an object of 100,000 faces, on the OpenGL that
// the display offers (Mesa's software renderer on a machine without a graphics card). Needs a
// display: run under `xvfb-run -a` with QT_QPA_PLATFORM=xcb where there is none.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cmath>

#include "app/preview/object_view.h"
#include "app/preview/preview_load.h"

namespace {

using namespace tessaly;

QApplication* application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    // Without a display the view is skipped rather than the whole run stopped.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessaly-bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);  // lives as long as the process
}

// A wavy sheet of `faces` four-cornered faces in `meshCount` mesh builders of one colour.
objectfile::ObjectReport wavySheet(int faces, int meshCount) {
    const int side = static_cast<int>(std::ceil(std::sqrt(faces)));
    objectfile::ObjectReport report;
    report.meshes.resize(meshCount);
    for (int row = 0, made = 0; row < side && made < faces; ++row) {
        objectfile::Mesh& mesh = report.meshes[row * meshCount / side];
        for (int column = 0; column < side && made < faces; ++column, ++made) {
            const int base = static_cast<int>(mesh.vertices.size());
            for (auto [dx, dz] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                objectfile::Vertex v;
                const double x = column + dx, z = row + dz;
                v.position = {x, std::sin(x / 9) * std::cos(z / 7) * 8, z};
                mesh.vertices.push_back(v);
            }
            objectfile::Face face;
            face.indices = {base, base + 1, base + 2, base + 3};
            mesh.faces.push_back(face);
        }
    }
    return report;
}

void previewOrbitFrame(benchmark::State& state) {
    application();
    if (!app::ObjectView::available()) {
        state.SkipWithError("This display offers no OpenGL.");
        return;
    }
    app::ObjectView view;
    view.resize(800, 600);
    view.show();
    QElapsedTimer waiting;
    waiting.start();
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view.setObject(app::previewOf("sheet.csv", wavySheet(100'000, int(state.range(0)))));
    // Frames as the window draws them when it turns: asked for, drawn, put on screen.
    int swapped = 0;
    QObject::connect(&view, &app::ObjectView::frameSwapped, [&swapped] { ++swapped; });
    auto frame = [&view, &swapped] {
        const int before = swapped;
        view.redraw();
        QElapsedTimer drawing;
        drawing.start();
        while (swapped == before && drawing.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return swapped != before;
    };
    if (!frame()) {  // the buffers are made at the first frame
        state.SkipWithError("The view put no frame on screen.");
        return;
    }
    for (auto _ : state) {
        view.camera().orbit(1.5f, 0.5f);
        frame();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(previewOrbitFrame)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();
