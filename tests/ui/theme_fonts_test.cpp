#include "components_ui_support.h"
#include "config/theme/app_theme.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QQmlComponent>
#include <QRawFont>
#include <QTextLayout>

using namespace tallyra;

namespace {

QByteArray fontFile(const char *name)
{
    QFile file(QStringLiteral(":/qt/qml/Tallyra/assets/fonts/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Draws the glyph runs of a text laid out in a font, each with the given face (or its own when none).
QImage render(const QFont &font, const QString &text, const QRawFont *face = nullptr)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QImage image(420, 60, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    for (QGlyphRun run : layout.glyphRuns()) {
        if (face)
            run.setRawFont(*face);
        painter.drawGlyphRun(QPointF(10, 10), run);
    }
    return image;
}

TEST(AppFonts, TheOneFamilyShipsARegularAndARealBoldFace)
{
    ASSERT_TRUE(theme::installAppFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("MPLUSRounded1c")));
    const QStringList styles = QFontDatabase::styles(QStringLiteral("MPLUSRounded1c"));
    EXPECT_TRUE(styles.contains(QStringLiteral("Regular"))) << styles.join(',').toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("Bold"))) << styles.join(',').toStdString();

    // Bold text is drawn with the Bold file's glyphs, pixel for pixel, not an emboldened regular face.
    const QString text = QStringLiteral("Tallyra 2024 CGPA");
    QFont bold = AppTheme::instance().textTheme().displayLarge.boldFont();
    bold.setHintingPreference(QFont::PreferNoHinting);
    QFont regular = AppTheme::instance().textTheme().displayLarge.font();
    regular.setHintingPreference(QFont::PreferNoHinting);
    const qreal pixelSize = QFontInfo(bold).pixelSize();
    const QRawFont boldFace(fontFile("MPLUSRounded1c-Bold.ttf"), pixelSize, QFont::PreferNoHinting);
    const QRawFont regularFace(fontFile("MPLUSRounded1c-Regular.ttf"), pixelSize, QFont::PreferNoHinting);
    ASSERT_TRUE(boldFace.isValid() && regularFace.isValid());

    const QImage drawnBold = render(bold, text);
    EXPECT_EQ(drawnBold, render(bold, text, &boldFace));
    EXPECT_NE(drawnBold, render(bold, text, &regularFace));
    // And regular text uses the regular file.
    EXPECT_EQ(render(regular, text), render(regular, text, &regularFace));
}

TEST(AppFonts, MaterialIconNamesDrawAsSingleGlyphs)
{
    ASSERT_TRUE(theme::installAppFonts());
    for (const char *family : {"Material Icons", "Material Icons Outlined"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(24);
        QTextLayout layout(QStringLiteral("navigate_next"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += int(run.glyphIndexes().size());
        EXPECT_EQ(glyphs, 1) << family;
    }
}

// The application root keeps the theme's width current: each band edge gives its scale, in the text
// theme and in text drawn with it, while the app-bar title keeps its fixed size.
TEST(FontScaleBands, TheRootsWidthRescalesTheTextOfEveryView)
{
    QQuickView view;
    test::attachComponentServices(view);
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(360, 756);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tallyra/Shell/window/MyApp.qml")));
    ASSERT_TRUE(view.errors().isEmpty());
    view.show();

    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nimport Tallyra\nColumn {\n"
                      "  AppText { objectName: 'text'; role: 'displayLarge'; text: 'Tallyra' }\n"
                      "  AppBar { objectName: 'bar'; title: 'Tallyra' }\n}",
                      QUrl(QStringLiteral("qrc:/qt/qml/Tallyra/tests/Probe.qml")));
    std::unique_ptr<QObject> probe(component.create());
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    auto *text = probe->findChild<QObject *>(QStringLiteral("text"));
    auto *title = probe->findChild<QObject *>(QStringLiteral("appBarTitle"));
    ASSERT_TRUE(text && title);
    const qreal pointSizeAt360 = text->property("font").value<QFont>().pointSizeF();

    const struct {
        double width;
        double divisor;
    } edges[] = {{320, 400},   {359.9, 400}, {360, 390},   {369.9, 390}, {370, 380},
                 {409.9, 380}, {410, 375},   {579.9, 375}, {580, 400}};
    for (const auto &edge : edges) {
        // The window sizes in whole pixels; the root item takes any width, as a window on a scaled screen would.
        view.rootObject()->setWidth(edge.width);
        const double scale = edge.width / edge.divisor;
        EXPECT_DOUBLE_EQ(AppTheme::instance().textTheme().scale, scale) << edge.width;
        EXPECT_DOUBLE_EQ(AppTheme::instance().textTheme().displayLarge.size, 28 * scale) << edge.width;
        // Drawn text follows: its size relative to the delivered width's is the ratio of the scales.
        const QFont font = text->property("font").value<QFont>();
        EXPECT_NEAR(font.pointSizeF() / pointSizeAt360, scale / (360.0 / 390), 1e-9) << edge.width;
        EXPECT_NEAR(text->property("lineHeight").toDouble(), 28 * scale * 1.4, 1e-9) << edge.width;
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 28) << edge.width;
    }
    view.rootObject()->setWidth(360);
    EXPECT_NEAR(AppTheme::instance().textTheme().displayLarge.size, 25.85, 0.01);
}

} // namespace
