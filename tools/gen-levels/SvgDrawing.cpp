/*
 * Reads an SVG document into a flat list of shapes with their colours and drawing coordinates.
 * Parse builds an XML tree and lets SVG++ walk it, calling back into one Reader, which keeps a
 * stack of styles and the path of the open element. When an element closes, its path becomes a
 * fill and a stroke shape in the drawing, with the transform already applied. Reader::Finish must
 * run after the walk, since it sets the extent from what the root's attributes left behind.
 * Whatever cannot be painted ends the reading with SvgRefused.
 */
#include "SvgDrawing.h"

#include <concepts>
#include <fstream>
#include <iterator>
#include <optional>
#include <rapidxml_ns/rapidxml_ns.hpp>
#include <sstream>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>

namespace levelgen {
namespace {

namespace tag = svgpp::tag;

// Red sits in the highest of the three bytes: 0xFF8000 gives 1, about 0.502 and 0.
glm::dvec3 Rgb(int packed) {
    return glm::dvec3((packed >> 16) & 255, (packed >> 8) & 255, packed & 255) / 255.0;
}

// A paint: none, a flat colour, or the inherited `color` property.
struct Paint {
    // CurrentColor stays unresolved until the shape is added, because the colour it refers to may
    // be set later on the same element.
    enum class Kind { None, Color, CurrentColor } Is = Kind::None;
    glm::dvec3 Color{0};
};

// What an element takes from its parent and its own attributes. Opacity and display are not inherited
// but hold for everything inside the element, as the drawing composes them.
struct Style {
    // These are SVG's initial values, which hold until an attribute changes them: a black fill, no
    // stroke and a stroke width of 1.
    Paint Fill{Paint::Kind::Color, glm::dvec3(0)};
    Paint Stroke;
    glm::dvec3 CurrentColor{0};
    double Opacity = 1, FillOpacity = 1, StrokeOpacity = 1;
    double StrokeWidth = 1;
    bool EvenOdd = false;
    bool Hidden = false;
    glm::dmat3 Transform{1};
};

// Keeps the templated paint overloads of set from matching attributes other than fill and stroke.
template <class Tag>
concept PaintAttribute = std::same_as<Tag, tag::attribute::fill> || std::same_as<Tag, tag::attribute::stroke>;

// The SVG++ context: one object for the whole document (the root's attributes come first, without an
// enter event), keeping a stack of styles as elements open and close. An element's geometry and attributes may come in any order, so a shape is finished when
// its element closes.
class Reader {
public:
    // The root has no enter event, so its attributes need a style that is already on the stack.
    explicit Reader(SvgDrawing& drawing) : _drawing(drawing) { _styles.push_back({}); }

    void on_enter_element(tag::element::any) { Enter(); }
    void on_enter_element(tag::element::text) { throw SvgRefused("it holds text: turn text into paths first"); }
    void on_enter_element(tag::element::image) {
        throw SvgRefused("it holds an image: only vector shapes can be painted");
    }
    void on_enter_element(tag::element::linearGradient) { Enter(); }
    void on_enter_element(tag::element::radialGradient) { Enter(); }
    void on_enter_element(tag::element::pattern) { Enter(); }
    void on_enter_element(tag::element::style) {
        throw SvgRefused("it uses a style sheet: give colours as attributes");
    }
    void on_exit_element();

    // The six numbers are the matrix's columns from left to right, the last being the translation.
    // Multiplying on the right applies the element's own transform to a point first and its
    // ancestors' after it, as nested SVG transforms require.
    void transform_matrix(const boost::array<double, 6>& m) {
        Top().Transform = Top().Transform * glm::dmat3(m[0], m[1], 0, m[2], m[3], 0, m[4], m[5], 1);
    }

    void path_move_to(double x, double y, tag::coordinate::absolute) { Add(SvgDrawing::Step::Move, {x, y}); }
    void path_line_to(double x, double y, tag::coordinate::absolute) { Add(SvgDrawing::Step::Line, {x, y}); }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              tag::coordinate::absolute) {
        // The order is both controls and then the end point, which keeps the end in the last slot
        // as for Move and Line.
        _path.push_back({SvgDrawing::Step::Cubic, {{x1, y1}, {x2, y2}, {x, y}}});
    }
    void path_close_subpath() { _path.push_back({SvgDrawing::Step::Close, {}}); }
    void path_exit() {}

    // Only the root counts: _depth is 0 until the first Enter, so a nested svg element cannot
    // replace the drawing's extent.
    void set(tag::attribute::viewBox, double x, double y, double w, double h) {
        if (_depth == 0) _viewBox = {x, y, w, h};
    }
    void set(tag::attribute::width, double w) {
        if (_depth == 0) _size.x = w;
    }
    void set(tag::attribute::height, double h) {
        if (_depth == 0) _size.y = h;
    }

    // Fill and stroke take the same paints: none, the current colour, a colour, or a reference to a
    // gradient or pattern (with or without a fallback), which is refused.
    template <PaintAttribute Tag>
    void set(Tag tag, tag::value::none) {
        // An empty Paint is of kind None, which also overrides a paint copied from the parent.
        PaintOf(tag) = {};
    }
    template <PaintAttribute Tag>
    void set(Tag tag, tag::value::currentColor) {
        PaintOf(tag) = {Paint::Kind::CurrentColor};
    }
    template <PaintAttribute Tag>
    void set(Tag tag, int color) {
        PaintOf(tag) = {Paint::Kind::Color, Rgb(color)};
    }
    // A colour that comes with an ICC profile is taken by its plain RGB value, and the profile is
    // ignored.
    template <PaintAttribute Tag, class Icc>
    void set(Tag tag, int color, const Icc&) {
        set(tag, color);
    }
    template <PaintAttribute Tag, class Iri, class... Fallback>
    void set(Tag, const Iri&, const Fallback&...) {
        throw SvgRefused("it uses gradients or patterns: only flat colours can be painted");
    }

    void set(tag::attribute::color, int color) { Top().CurrentColor = Rgb(color); }
    template <class Icc>
    void set(tag::attribute::color, int color, const Icc&) {
        set(tag::attribute::color(), color);
    }
    // Multiplies, since the style began as a copy of the parent's: 0.5 inside a group of 0.5 gives
    // 0.25. The fill and stroke opacities below are inherited properties, so a new value replaces
    // the old one.
    void set(tag::attribute::opacity, double value) { Top().Opacity *= value; }
    void set(tag::attribute::opacity, tag::value::inherit) {}
    template <class Text>
    void set_text(const Text&) {}
    void set(tag::attribute::fill_opacity, double value) { Top().FillOpacity = value; }
    void set(tag::attribute::stroke_opacity, double value) { Top().StrokeOpacity = value; }
    void set(tag::attribute::stroke_width, double value) { Top().StrokeWidth = value; }
    void set(tag::attribute::fill_rule, tag::value::nonzero) { Top().EvenOdd = false; }
    void set(tag::attribute::fill_rule, tag::value::evenodd) { Top().EvenOdd = true; }
    void set(tag::attribute::display, tag::value::none) { Top().Hidden = true; }
    template <class Value>
    void set(tag::attribute::display, Value) {}
    void set(tag::attribute::visibility, tag::value::hidden) { Top().Hidden = true; }
    void set(tag::attribute::visibility, tag::value::collapse) { Top().Hidden = true; }
    void set(tag::attribute::visibility, tag::value::visible) { Top().Hidden = false; }
    template <class... Iri>
    void set(tag::attribute::clip_path, const Iri&...) {
        throw SvgRefused("it uses clip paths or masks: draw the visible shapes themselves");
    }
    // Overload resolution prefers this plain function to the template above, so an explicit none
    // passes while a reference is refused.
    void set(tag::attribute::clip_path, tag::value::none) {}
    template <class... Iri>
    void set(tag::attribute::mask, const Iri&...) {
        throw SvgRefused("it uses clip paths or masks: draw the visible shapes themselves");
    }
    void set(tag::attribute::mask, tag::value::none) {}

    void Finish() const;

private:
    Style& Top() { return _styles.back(); }
    Paint& PaintOf(tag::attribute::fill) { return Top().Fill; }
    Paint& PaintOf(tag::attribute::stroke) { return Top().Stroke; }
    // Copying the top style is what makes children inherit: later attributes change the copy and
    // leave the parent's style as it was.
    void Enter() {
        _styles.push_back(_styles.back());
        _path.clear();
        ++_depth;
    }
    // Fills all three slots with the one point, so that readers of the last slot find it.
    void Add(SvgDrawing::Step kind, glm::dvec2 p) { _path.push_back({kind, {p, p, p}}); }
    void AddShape(const Paint& paint, double opacity, double strokeWidth);

    SvgDrawing& _drawing;
    std::vector<Style> _styles;
    // The path of the open element, untransformed; it is emptied whenever an element opens or
    // closes, so commands do not leak into the next one.
    std::vector<SvgDrawing::Command> _path;
    std::optional<glm::dvec4> _viewBox;
    glm::dvec2 _size{0};
    int _depth = 0;
};

// Fill goes in before stroke because the shapes are kept in drawing order and SVG paints the
// stroke over the fill. The style is a reference into the stack, so it must not be used after the
// pop.
void Reader::on_exit_element() {
    const Style& style = Top();
    if (!_path.empty() && !style.Hidden) {
        AddShape(style.Fill, style.Opacity * style.FillOpacity, 0);
        AddShape(style.Stroke, style.Opacity * style.StrokeOpacity, style.StrokeWidth);
    }
    _path.clear();
    _styles.pop_back();
    --_depth;
}

void Reader::AddShape(const Paint& paint, double opacity, double strokeWidth) {
    // This comes before the test for see-through shapes, so a shape with opacity 0 is dropped
    // quietly, while one with 0.5 refuses the whole drawing.
    if (paint.Is == Paint::Kind::None || opacity <= 0) return;
    if (opacity < 1) throw SvgRefused("it has see-through shapes: only opaque colours can be painted");
    const Style& style = Top();
    // The shape takes a copy of the path, as the same _path serves both the fill and the stroke
    // and must stay untransformed between them.
    SvgDrawing::Shape shape{paint.Is == Paint::Kind::Color ? paint.Color : style.CurrentColor, _path,
                            style.EvenOdd, 0};
    // A stroke's width grows with the transform's scale (its mean over both axes).
    glm::dmat2 linear(style.Transform);
    // The determinant is the factor by which areas grow, so its root is the mean scale: scaling by
    // 2 and 8 gives 4, and a width of 3 becomes 12. The absolute value is for mirroring
    // transforms, whose determinant is negative.
    shape.StrokeWidth = strokeWidth * std::sqrt(std::abs(glm::determinant(linear)));
    if (strokeWidth > 0 && shape.StrokeWidth <= 0) return;
    for (SvgDrawing::Command& command : shape.Path) {
        for (glm::dvec2& p : command.Points) p = glm::dvec2(style.Transform * glm::dvec3(p, 1));
    }
    _drawing.Shapes.push_back(std::move(shape));
}

void Reader::Finish() const {
    // The viewBox wins over width and height because path coordinates are given in its units.
    // Without one, Low keeps its default of 0, 0.
    if (_viewBox) {
        _drawing.Low = {_viewBox->x, _viewBox->y};
        _drawing.Size = {_viewBox->z, _viewBox->w};
    } else {
        _drawing.Size = _size;
    }
    // Written as a negation so that a size that is not a number is refused along with zero and
    // negative ones.
    if (!(_drawing.Size.x > 0 && _drawing.Size.y > 0))
        throw SvgRefused("it has no size: give the svg element a viewBox");
}

using ProcessedElements =
    boost::mpl::set<tag::element::svg, tag::element::g, tag::element::path, tag::element::rect,
                    tag::element::circle, tag::element::ellipse, tag::element::line, tag::element::polyline,
                    tag::element::polygon, tag::element::text, tag::element::image, tag::element::style,
                    tag::element::a, tag::element::switch_>::type;

using ProcessedAttributes =
    boost::mpl::fold<
        boost::mpl::vector<tag::attribute::transform, tag::attribute::viewBox, tag::attribute::width,
                           tag::attribute::height, tag::attribute::fill, tag::attribute::stroke,
                           tag::attribute::color, tag::attribute::opacity, tag::attribute::fill_opacity,
                           tag::attribute::stroke_opacity, tag::attribute::stroke_width,
                           tag::attribute::fill_rule, tag::attribute::display, tag::attribute::visibility,
                           tag::attribute::clip_path, tag::attribute::mask>,
        svgpp::traits::shapes_attributes_by_element,
        boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

}  // namespace

SvgDrawing SvgDrawing::Read(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SvgRefused("it cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

SvgDrawing SvgDrawing::Parse(const std::string& text) {
    // RapidXML needs zero-terminated text that it may modify, and its nodes point into that text.
    // The buffer therefore has to be a copy and must outlive the document.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    SvgDrawing drawing;
    try {
        rapidxml_ns::xml_document<> document;
        document.parse<rapidxml_ns::parse_no_string_terminators>(buffer.data());
        rapidxml_ns::xml_node<>* root = document.first_node("svg");
        if (!root) throw SvgRefused("it is not an SVG drawing");
        Reader reader(drawing);
        // The minimal path policy reduces path data to absolute moves, lines, cubic curves and
        // closes, and the shapes policy sends rectangles, circles and the like through the same
        // calls. That is why Reader has so few path methods; another policy would need more of
        // them.
        svgpp::document_traversal<svgpp::processed_elements<ProcessedElements>,
                                  svgpp::processed_attributes<ProcessedAttributes>,
                                  svgpp::path_policy<svgpp::policy::path::minimal>,
                                  svgpp::basic_shapes_policy<svgpp::policy::basic_shapes::all_to_path>>::
            load_document(root, reader);
        reader.Finish();
    } catch (const SvgRefused&) {
        // SvgRefused is itself a std::exception, so it has to be caught first, or the last handler
        // would wrap its message in a second one.
        throw;
    } catch (const rapidxml_ns::parse_error& e) {
        throw SvgRefused(std::string("it is not well-formed XML (") + e.what() + ")");
    } catch (const std::exception& e) {
        throw SvgRefused(std::string("it cannot be read (") + e.what() + ")");
    }
    return drawing;
}

}  // namespace levelgen
