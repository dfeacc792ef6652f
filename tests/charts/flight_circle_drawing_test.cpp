/*
 * Draws the flight circle of the document's case and checks the result from outside, through the
 * texts of its SVG or the pixels that are not white in an image. The tests change the case with
 * ConfirmSheet or the units with SwitchUnits first, and only then take the geometry from the
 * document, because the drawing is handed that geometry and not the document itself. The later
 * tests compare where the ink falls with the rectangles worked out from FlightCirclePictureSize
 * and PlaceFlightCircle.
 */
#include "charts/flight_circle_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/charts/ink.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/svg_texts.h"

namespace {

class FlightCircleDrawing : public NewDocument {
protected:
    // Takes the geometry anew at each call, so a test must make its edits before calling this and
    // call it again after further ones.
    SvgTexts Svg() {
        return ReadSvgTexts(RenderFlightCircle(FlightCircleGeometryOf(*doc), PictureFormat::Svg));
    }
};

}  // namespace

TEST_F(FlightCircleDrawing, LabelledWithTheValuesInTheUnitsInForce) {
    struct Case {
        bool si;
        QStringList values;
    };
    // The US row leaves out the three angles, which read the same in both systems. The lengths are
    // the same case converted: 15.92 m / 0.3048 is 52.23 ft, and 41.23 cm / 2.54 is 16.23 in.
    const Case cases[] = {
        {true,
         {"16.12 m", "15.92 m", "0.361 m", "56.3°, lag", "1.08°", "4.81°", "0.337 m", "41.23 cm",
          "2.20 cm"}},
        {false, {"52.88 ft", "52.23 ft", "1.184 ft", "1.106 ft", "16.23 in", "0.87 in"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.si ? "SI" : "US");
        SwitchUnits(c.si);
        const SvgTexts svg = Svg();
        ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
        EXPECT_EQ(svg.title, "The flight circle seen from above");
        QStringList wanted = c.values;
        wanted << "The flight circle seen from above"
               << "Baseline F2C from Brenholt Spreadsheet Calculator"
               << "centre"
               << "handle"
               << "aircraft"
               << "direction of flight"
               << "Flight circle radius"
               << "Line length"
               << "Handle radius"
               << "Handle angle"
               << "Line angle"
               << "Total line angle"
               << "Line inside the wing"
               << "Proj offset (at the handle)"
               << "Leadout offset";
        for (const QString& text : wanted) {
            EXPECT_TRUE(svg.texts.contains(text)) << text.toStdString();
        }
    }
}

TEST_F(FlightCircleDrawing, MarksWhatIsExaggerated) {
    struct Case {
        const char* name;
        double lineLength, handleRadius, cover, windspeed;
        int exaggerated;
    };
    const Case cases[] = {
        // The handle radius, both angles, the cover and both offsets.
        {"the new case", 15.92, 0.361, 0.337, 0, 6},
        {"all to scale", 10, 5, 5, 40, 0},
        // No handle radius, so no line angle; no cover, so no leadout offset: the total angle
        // and the offset at the handle come from drag alone.
        {"drag alone", 15.92, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmSheet([&](CaseInputs& in) {
            in.m_dLineLength = c.lineLength;
            in.m_dHandleRadius = c.handleRadius;
            in.m_dHandleAngle = 30;
            in.m_dCoverLength = c.cover;
            in.m_dWindspeed = c.windspeed;
        });
        // The count is of list entries equal to this text, so each mark has to be a text of its
        // own and not the tail of a label.
        EXPECT_EQ(Svg().texts.count("(exaggerated)"), c.exaggerated);
    }
}

TEST_F(FlightCircleDrawing, ACaseWithNothingTrueToDrawSaysWhy) {
    struct Case {
        const char* name;
        void (*edit)(CaseInputs&);
        const char* says;
    };
    const Case cases[] = {
        {"no circle",
         [](CaseInputs& in) {
             // At 90 degrees the handle stands 8 to the side of the line from the centre to the
             // aircraft, and a line of 5 cannot span that.
             in.m_dHandleRadius = 8;
             in.m_dLineLength = 5;
             in.m_dHandleAngle = 90;
         },
         "This case has no flight circle to draw."},
        {"the handle behind the centre",
         [](CaseInputs& in) {
             // The triangle closes only at a negative radius: 0.6 cos 170° is -0.591, and the line
             // adds at most sqrt(0.5² - 0.104²) = 0.489, which leaves -0.102.
             in.m_dLineLength = 0.5;
             in.m_dHandleRadius = 0.6;
             in.m_dHandleAngle = 170;
         },
         "This case has no flight circle to draw."},
        {"a radius of rounding alone",
         [](CaseInputs& in) {
             // In exact numbers the radius is 0. In doubles the cosine of 90 degrees comes out
             // near 6e-17, so a bare test for a radius above 0 could let this case through.
             in.m_dLineLength = 0.5;
             in.m_dHandleRadius = 0.5;
             in.m_dHandleAngle = 90;
         },
         "This case has no flight circle to draw."},
        {"wind as strong as the airspeed", [](CaseInputs& in) { in.m_dWindspeed = in.m_dAirspeed; },
         "no headway"},
        {"wind stronger than the airspeed, against",
         [](CaseInputs& in) { in.m_dWindspeed = -1.5 * in.m_dAirspeed; }, "no headway"},
        // Last: a new case keeps the air in force.
        {"air that cannot exist",
         [](CaseInputs& in) {
             in.m_dTemperature = 100;
             in.m_dPressure = 4;
             in.m_dRelHumidity = 100;
         },
         "The air of this case cannot exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a new one, so the lengths and angles of the case before do not
        // carry over.
        ASSERT_TRUE(doc->OnNewDocument());
        ConfirmSheet(c.edit);
        const SvgTexts svg = Svg();
        // The message may be split over several texts of the SVG, so they are joined with spaces
        // and runs of white space reduced to one before the search.
        EXPECT_TRUE(svg.texts.join(' ').simplified().contains(QString::fromUtf8(c.says)))
            << svg.texts.join('|').toStdString();
        // Nothing of the picture itself: no key, no labels.
        EXPECT_FALSE(svg.texts.contains("Key"));
    }
}

TEST_F(FlightCircleDrawing, FitsTheRectangleItIsGivenAndKeepsItsProportions) {
    // The image is larger than the area on all four sides, by 50 to 200 pixels, so ink that strays
    // has somewhere to show.
    QImage image(1500, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF area(200, 50, 1200, 600);
    {
        QPainter painter(&image);
        DrawFlightCircle(FlightCircleGeometryOf(*doc), painter, area);
    }
    // Scaled to the area's height and centred across it.
    const double width =
        600.0 * FlightCirclePictureSize().width() / FlightCirclePictureSize().height();
    const QRectF picture(area.center().x() - width / 2, area.top(), width, area.height());
    // One pixel of tolerance allows for edges smoothed across a pixel boundary.
    EXPECT_EQ(InkOutside(image, picture.adjusted(-1, -1, 1, 1)), 0);
    // An empty rectangle makes InkOutside count all the ink, so a blank drawing cannot pass the
    // check above.
    EXPECT_GT(InkOutside(image, QRectF()), 1000);
}

// In a pane too small for the key to read at the picture's own scale, the key goes beside or
// below the circle at a scale that reads, and everything stays inside the pane.
TEST_F(FlightCircleDrawing, AKeyTooSmallToReadGoesApart) {
    struct Case {
        const char* what;
        QSizeF area;
        bool apart;
        bool below;  // when apart: the key below the circle, else beside it
    };
    // The whole picture fits at the smaller of width / 1000 and height / 660. For 555 by 680 that
    // is 0.555 and for 900 by 400 it is 0.606, both under the 0.8 that a key set apart must reach.
    // At 300 by 200 it is 0.3, but the key stays with the picture, as neither place has room for
    // it.
    const Case cases[] = {
        {"the canvas's own size", {1000, 660}, false, false},
        {"twice as large", {2000, 1320}, false, false},
        {"a tall pane", {555, 680}, true, true},
        {"the pane's first size", {700, 462}, true, false},
        {"wide and low", {900, 400}, true, false},
        {"too small for either", {300, 200}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlightCirclePlaces places = PlaceFlightCircle(c.area);
        const QRectF area(QPointF(), c.area);
        ASSERT_EQ(places.keyApart, c.apart);
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(places.circle));
        if (!c.apart) {
            EXPECT_DOUBLE_EQ(places.keyScale, places.circleScale);
            EXPECT_NEAR(places.circleScale, std::min(c.area.width() / 1000, c.area.height() / 660),
                        1e-12);
            continue;
        }
        EXPECT_GE(places.keyScale, 0.8);
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(places.key));
        // The circle's rectangle is shrunk by one pixel, so the two places may touch but not
        // overlap.
        EXPECT_FALSE(places.key.intersects(places.circle.adjusted(1, 1, -1, -1)));
        EXPECT_EQ(places.key.top() >= places.circle.bottom() - 0.5, c.below);

        // Leaves 100 pixels of white around the pane, which is why the pane and the key's place
        // are moved by 100 below.
        QImage image(c.area.toSize() + QSize(200, 200), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawFlightCircle(FlightCircleGeometryOf(*doc), painter, area.translated(100, 100));
        }
        EXPECT_EQ(InkOutside(image, area.translated(100, 100).adjusted(-1, -1, 1, 1)), 0);
        // The key's texts are in its own place.
        const int inKey = InkOutside(image, QRectF()) -
                          InkOutside(image, places.key.translated(100, 100).adjusted(1, 1, -1, -1));
        // All the ink less the ink outside the key's place is the ink within it.
        EXPECT_GT(inKey, 1000);
    }
}
