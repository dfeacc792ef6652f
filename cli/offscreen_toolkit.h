// The toolkit started for drawing into files: fonts for pages and pictures, and for charts the
// widgets that Qt Charts is made of. A file needs no display, so without a platform chosen by
// the user the offscreen one serves, also on a desktop whose display has gone.
#pragma once

#include <QGuiApplication>
#include <memory>

class COffscreenToolkit {
public:
    enum class Kind {
        Painting,  // QPainter on images, pages and SVG
        Widgets,   // Qt Charts as well
    };
    explicit COffscreenToolkit(Kind kind);
    ~COffscreenToolkit();
    COffscreenToolkit(const COffscreenToolkit&) = delete;
    COffscreenToolkit& operator=(const COffscreenToolkit&) = delete;

private:
    QtMessageHandler m_previousHandler;
    std::unique_ptr<QGuiApplication> m_app;
};
