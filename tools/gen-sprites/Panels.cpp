#include <algorithm>
#include <cmath>
#include <optional>

#include "Shapes.h"
#include "Sprites.h"
#include "Style.h"

namespace gensprites {
namespace {

// A rounded face with an optional darker lip below it and an optional shadow: panels, buttons, bars.
struct Card {
    int Width;
    int Height;
    Vec2 Min;  // the face
    Vec2 Max;
    double Radius;
    double Lip = 0;            // texels of darker edge showing under the face
    double FaceBottom = 1;     // grey at the face's bottom; the top is white
    std::optional<ShadowStyle> Shadow;
};

Shape Face(const Card& card) { return RoundedBox(card.Min, card.Max, card.Radius); }

Canvas DrawCard(const Card& card) {
    Canvas canvas(card.Width, card.Height);
    Shape face = Face(card);
    if (card.Lip > 0) canvas.Fill(Moved(face, {0, card.Lip}), Solid(kLip));
    canvas.Fill(face, LinearGradient(card.Min, kWhite, {card.Min.X, card.Max.Y}, Grey(card.FaceBottom)));
    if (card.Shadow) canvas.AddShadow(*card.Shadow);
    return canvas;
}

// First and last texel of the stretchable middle along one axis: where face, lip and shadow stay the
// same from texel to texel. `low`/`high` bound the face, `lip` moves a copy towards `high`, the shadow
// blurs by `reach` and drops by `drop`. A pill has no such stretch; it keeps its one middle texel.
std::pair<int, int> Middle(double low, double high, double radius, double lip, int reach, int drop) {
    int first = static_cast<int>(std::ceil(low + lip + radius - 0.5)) + reach + drop;
    int last = static_cast<int>(std::floor(high - radius - 0.5)) + std::min(0, drop - reach);
    if (first > last) first = last = static_cast<int>(std::floor((low + high) / 2));
    return {first, last};
}

SliceBorder Border(const Card& card) {
    int reach = card.Shadow ? Canvas::BlurRadius(card.Shadow->Blur) : 0;
    int drop = card.Shadow ? card.Shadow->Drop : 0;
    auto [left, right] = Middle(card.Min.X, card.Max.X, card.Radius, 0, reach, 0);
    auto [top, bottom] = Middle(card.Min.Y, card.Max.Y, card.Radius, card.Lip, reach, drop);
    return {left, card.Height - 1 - bottom, card.Width - 1 - right, top};
}

Sprite Sliced(const char* name, const Card& card) { return {name, DrawCard(card), Border(card)}; }

Sprite Dim() {
    Canvas canvas(4, 4);
    canvas.Fill(RoundedBox({-1, -1}, {5, 5}, 0), Solid(kWhite));
    return {"dim", canvas, std::nullopt};
}

Sprite ButtonRound() {
    Card card{160, 160, {20, 10}, {140, 130}, 60, 8, 0.93, kButtonShadow};
    return {"button-round", DrawCard(card), std::nullopt};
}

// The track sinks in: a shade along its top edge, where the rim would hide the light.
Sprite BarBackground() {
    Card card{160, 56, {1, 1}, {159, 55}, 27, 0, 1, std::nullopt};
    Canvas canvas = DrawCard(card);
    Shape face = Face(card);
    canvas.Fill(Subtract(face, Moved(face, {0, 5})), Solid(kLip));
    return {"bar-background", canvas, Border(card)};
}

// The fill bulges out: a gloss line high up, a darker rim at the bottom.
Sprite BarFill() {
    Card card{160, 56, {1, 1}, {159, 55}, 27, 0, 0.92, std::nullopt};
    Canvas canvas = DrawCard(card);
    Shape face = Face(card);
    canvas.Fill(Subtract(face, Moved(face, {0, -5})), Solid(kLip));
    // The gloss's round ends lie in the borders, so the stretched middle stays even.
    canvas.Fill(Intersect(face, Capsule({card.Radius - 10, 15}, {card.Width - card.Radius + 10, 15}, 4)),
                Solid(kWhite), 0.9);
    return {"bar-fill", canvas, Border(card)};
}

}  // namespace

void AddPanels(std::vector<Sprite>& sprites) {
    sprites.push_back(Sliced("panel", {256, 256, {20, 14}, {236, 230}, kPanelRadius, 0, 1, kPanelShadow}));
    sprites.push_back(Sliced("panel-flat", {128, 128, {1, 1}, {127, 127}, kPanelRadius, 0, 1, std::nullopt}));
    sprites.push_back(Sliced("button", {256, 144, {14, 10}, {242, 114}, 52, 8, 0.93, kButtonShadow}));
    sprites.push_back(ButtonRound());
    sprites.push_back(BarBackground());
    sprites.push_back(BarFill());
    sprites.push_back(Dim());
}

}  // namespace gensprites
