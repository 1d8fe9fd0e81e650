/*
 * Draws a simulated run as one SVG string, built from top to bottom by appending text. The bounds
 * of all that is to be drawn are worked out first, since the world-to-pixel scale, the picture's
 * height and the grid step follow from them. The map's shapes then go through that one frame,
 * while each close-up has a larger scale and a centre of its own. SVG paints in document order, so
 * the order of the appends decides what lies on top: grid, path, wild horses, then extra horses.
 */
#include "sim/run/svg_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tamberlo::sim {
namespace {

constexpr double kWidth = 1200.0;  // pixels of the map area
constexpr double kMargin = 60.0;   // world units around what is drawn
constexpr double kHeader = 56.0;   // pixels above the map
constexpr size_t kMaxPathPoints = 4000;
// Close-ups below the map: an extra horse stands a few units from its wild
// horse, less than a pixel or two at map scale.
constexpr size_t kMaxCloseUps = 8;
// Eight boxes of 140 with gaps of 8, starting at x = 12, end at 12 + 7 * 148 + 140 = 1188, just
// inside the 1200 pixels of kWidth. A larger box or a higher kMaxCloseUps needs this sum done
// again.
constexpr double kCloseUpSize = 140.0;  // pixels
constexpr double kCloseUpSpan = 30.0;   // world units across
// The 40 beyond the box, with the 40 below the map that SvgMap adds in any case, holds the heading
// and a bottom edge: boxes start 48 below the map and end at 188, in a strip of 220.
constexpr double kCloseUpsHeight = kCloseUpSize + 40.0;

// The world rectangle on show and the pixels per world unit. One scale serves both axes, so
// distances keep their proportion in every direction.
struct Frame {
  double minX, maxX, minY, maxY, scale;
  double X(double x) const { return (x - minX) * scale; }
  // SVG's y grows downwards and the world's grows northwards, so y is measured from maxY. With
  // maxY = 100 and scale 6, the world's y = 0 lands at 56 + 600 = 656.
  double Y(double y) const { return kHeader + (maxY - y) * scale; }
};

Frame FrameOf(const SimulatedGame& game, const Population& population) {
  // Bounds start inside out, so the first point taken sets all four. With no points the width
  // stays negative until the minimum span below replaces it, which gives a square of 200 units
  // around the origin.
  Frame f{1e30, -1e30, 1e30, -1e30, 1.0};
  auto take = [&f](double x, double y) {
    // The running bound comes first on purpose: a NaN coordinate compares false and the bound is
    // kept. With the arguments swapped, the NaN would be taken over.
    f.minX = std::min(f.minX, x);
    f.maxX = std::max(f.maxX, x);
    f.minY = std::min(f.minY, y);
    f.maxY = std::max(f.maxY, y);
  };
  for (const MapPoint& p : population.PlayerPath()) take(p.x, p.y);
  for (const WildHorseSighting& s : game.state.WildHorses()) take(s.at.x, s.at.y);
  // Only the extra horse's own position is taken in. The wild horse at the other end of its line
  // still falls inside the frame when it is within kMargin of it.
  for (const ExtraHorse& e : game.record.ExtraHorses()) take(e.position.x, e.position.y);
  f.minX -= kMargin;
  f.maxX += kMargin;
  f.minY -= kMargin;
  f.maxY += kMargin;
  // Keep a sensible shape for a short ride.
  double span = std::max({f.maxX - f.minX, f.maxY - f.minY, 400.0});
  double cx = (f.minX + f.maxX) / 2, cy = (f.minY + f.maxY) / 2;
  // Neither side may be shorter than half the longer one, or than 200 units. A straight ride 1000
  // units east has bounds of 1120 by 120 with margins; the height grows to 560, so the map is 1200
  // by 600 pixels rather than a thin strip.
  double w = std::max(f.maxX - f.minX, span * 0.5), h = std::max(f.maxY - f.minY, span * 0.5);
  f.minX = cx - w / 2;
  f.maxX = cx + w / 2;
  f.minY = cy - h / 2;
  f.maxY = cy + h / 2;
  // The width alone sets the scale, and the height in pixels follows from it. The widening above
  // keeps the divisor at 200 or more.
  f.scale = kWidth / (f.maxX - f.minX);
  return f;
}

// A round length for the scale bar: about a fifth of the map's width.
double ScaleBarLength(double mapWidth) {
  // A map 1120 wide gives a target of 224 and a power of 100: 500 is too long, 200 fits and is
  // returned. The width must be above zero for the logarithm, which FrameOf ensures.
  double target = mapWidth / 5;
  double power = std::pow(10.0, std::floor(std::log10(target)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= target) return step * power;
  }
  // Reached only if rounding in log10 or pow leaves the power just above the target.
  return power;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A model name in lines that fit a close-up: without the horse prefix, broken
// after "_" where it can be, and whole.
std::vector<std::string> ModelNameLines(const std::string& model) {
  constexpr size_t kLineChars = 24;
  std::string name = model.rfind("a_c_horse_", 0) == 0 ? model.substr(10) : model;
  std::vector<std::string> lines;
  while (name.size() > kLineChars) {
    // The search starts at index 23, so a line that keeps its "_" has at most 24 characters.
    // "americanstandardbred_palominodapple" is cut after index 20, into "americanstandardbred_"
    // and "palominodapple".
    size_t cut = name.rfind('_', kLineChars - 1);
    // Without a "_" to use, or with one only at the very start, the name is cut hard at 24
    // characters. Each cut is above zero, so the loop ends.
    cut = cut == std::string::npos || cut == 0 ? kLineChars : cut + 1;
    lines.push_back(name.substr(0, cut));
    name.erase(0, cut);
  }
  lines.push_back(name);
  return lines;
}

// Close-ups of the first extra horses, each with the wild horses near it and
// the line to the one it was made for, labelled with the distance.
std::string CloseUps(const SimulatedGame& game, double top) {
  std::string svg = fmt::format(
      "<text x=\"12\" y=\"{:.1f}\" font-weight=\"bold\">close-ups, {:g} units across</text>\n",
      top - 6, kCloseUpSpan);
  const auto& extras = game.record.ExtraHorses();
  const double scale = kCloseUpSize / kCloseUpSpan;
  for (size_t i = 0; i < extras.size() && i < kMaxCloseUps; ++i) {
    const ExtraHorse& e = extras[i];
    double left = 12 + static_cast<double>(i) * (kCloseUpSize + 8);
    // The box is centred halfway between the horse and its cause, so both ends of the line show. A
    // cause of 0 means there is no such position to use, and the horse itself is the centre.
    double cx = e.cause != 0 ? (e.position.x + e.causePosition.x) / 2 : e.position.x;
    double cy = e.cause != 0 ? (e.position.y + e.causePosition.y) / 2 : e.position.y;
    // At 140 / 30, about 4.7 pixels a unit, two horses 3 units apart stand 14 pixels from each
    // other.
    auto X = [&](double x) { return left + kCloseUpSize / 2 + (x - cx) * scale; };
    auto Y = [&](double y) { return top + kCloseUpSize / 2 - (y - cy) * scale; };
    svg += fmt::format(
        "<g><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.0f}\" height=\"{:.0f}\" fill=\"#fffaf0\" "
        "stroke=\"#999\"/>\n",
        left, top, kCloseUpSize, kCloseUpSize);
    // Wild horses are filtered by the square of the box, not by a radius, and drawn before the
    // line and the extra horse so that these stay visible on top.
    for (const WildHorseSighting& s : game.state.WildHorses()) {
      if (std::abs(s.at.x - cx) > kCloseUpSpan / 2 || std::abs(s.at.y - cy) > kCloseUpSpan / 2)
        continue;
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"{}\"/>\n", X(s.at.x),
                         Y(s.at.y), s.examined ? "#8a5a2b" : "#b9b1a0");
    }
    if (e.cause != 0) {
      double distance =
          std::hypot(e.position.x - e.causePosition.x, e.position.y - e.causePosition.y);
      svg += fmt::format(
          "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#6b4a00\" "
          "stroke-width=\"1.5\"/>\n",
          X(e.causePosition.x), Y(e.causePosition.y), X(e.position.x), Y(e.position.y));
      svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\">{:.1f} units</text>\n",
                         left + 4, top + kCloseUpSize - 6, distance);
    }
    svg += fmt::format(
        "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"#e0a100\" stroke=\"#6b4a00\"/>\n",
        X(e.position.x), Y(e.position.y));
    // The title element holds the full model name for viewers that show it on hover, as the lines
    // drawn below may lack the prefix.
    svg += fmt::format("<text font-size=\"10\"><title>{}</title>", Escape(e.model));
    double lineY = top + 12;
    for (const std::string& line : ModelNameLines(e.model)) {
      svg +=
          fmt::format("<tspan x=\"{:.1f}\" y=\"{:.1f}\">{}</tspan>", left + 4, lineY, Escape(line));
      lineY += 11;
    }
    svg += "</text></g>\n";
  }
  if (extras.size() > kMaxCloseUps) {
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{} more not shown</text>\n",
                       12 + static_cast<double>(kMaxCloseUps) * (kCloseUpSize + 8),
                       top + kCloseUpSize / 2, extras.size() - kMaxCloseUps);
  }
  return svg;
}

}  // namespace

std::string SvgMap(const SimulatedGame& game, const Population& population,
                   const std::string& title) {
  const Frame f = FrameOf(game, population);
  const double mapBottom = kHeader + (f.maxY - f.minY) * f.scale;
  const bool closeUps = !game.record.ExtraHorses().empty();
  const double height = mapBottom + 40 + (closeUps ? kCloseUpsHeight : 0.0);
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" "
      "viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"sans-serif\" font-size=\"13\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#f4efe1\"/>\n",
      kWidth, height);
  svg += fmt::format("<text x=\"12\" y=\"22\" font-size=\"16\" font-weight=\"bold\">{}</text>\n",
                     Escape(title));

  // Legend.
  double lx = 12, ly = 42;
  // SVG text is not measured here, so the x offsets are fixed to the width of each label. A longer
  // label means moving every entry after it.
  svg += fmt::format(
      "<g font-size=\"12\">"
      "<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#3467a8\" stroke-width=\"2\"/>"
      "<text x=\"{3}\" y=\"{4}\">player's path</text>"
      "<circle cx=\"{5}\" cy=\"{1}\" r=\"3\" fill=\"#8a5a2b\"/><text x=\"{6}\" y=\"{4}\">wild "
      "horse, examined</text>"
      "<circle cx=\"{7}\" cy=\"{1}\" r=\"3\" fill=\"#b9b1a0\"/><text x=\"{8}\" y=\"{4}\">wild "
      "horse, not examined</text>"
      "<circle cx=\"{9}\" cy=\"{1}\" r=\"5\" fill=\"#e0a100\" stroke=\"#6b4a00\"/>"
      "<text x=\"{10}\" y=\"{4}\">extra horse, with a line to its wild horse</text></g>\n",
      lx, ly, lx + 24, lx + 30, ly + 4, lx + 140, lx + 148, lx + 305, lx + 313, lx + 490, lx + 500);

  // Grid every scale-bar length, labelled with world coordinates so that the
  // coordinates of a log line can be found: x along the top, y at the left.
  double bar = ScaleBarLength(f.maxX - f.minX);
  // Labels are gathered apart and appended after the lines, in a group with its own fill, so that
  // no grid line crosses over them.
  std::string labels = "<g font-size=\"10\" fill=\"#8c8472\">\n";
  svg += "<g stroke=\"#e2dccb\" stroke-width=\"1\">\n";
  // Starts at the first multiple of the bar inside the map: from -330 with a bar of 200,
  // ceil(-1.65) is -1, so lines fall at -200, 0, 200 and on.
  for (double x = std::ceil(f.minX / bar) * bar; x <= f.maxX; x += bar) {
    svg += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\"/>\n",
                       f.X(x), f.Y(f.maxY), f.Y(f.minY));
    labels += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">x {:.0f}</text>\n", f.X(x) + 2,
                          f.Y(f.maxY) + 11, x);
  }
  for (double y = std::ceil(f.minY / bar) * bar; y <= f.maxY; y += bar) {
    svg += fmt::format("<line x1=\"0\" y1=\"{0:.1f}\" x2=\"{1:.1f}\" y2=\"{0:.1f}\"/>\n", f.Y(y),
                       kWidth);
    labels += fmt::format("<text x=\"2\" y=\"{:.1f}\">y {:.0f}</text>\n", f.Y(y) - 2, y);
  }
  svg += "</g>\n" + labels + "</g>\n";

  // The path, thinned to a readable number of points.
  const auto& path = population.PlayerPath();
  // Whole division: 10000 points give a stride of 2 and about 5000 drawn, while a path shorter
  // than 4000 gets the minimum of 1, without which the loop below would not advance.
  size_t stride = std::max<size_t>(1, path.size() / kMaxPathPoints);
  svg +=
      "<polyline fill=\"none\" stroke=\"#3467a8\" stroke-width=\"2\" stroke-linejoin=\"round\" "
      "points=\"";
  for (size_t i = 0; i < path.size(); i += stride)
    svg += fmt::format("{:.1f},{:.1f} ", f.X(path[i].x), f.Y(path[i].y));
  // The stride can step over the last point, so it is added by itself and the line reaches the end
  // marker. A repeat of the same point changes nothing to see.
  if (!path.empty()) svg += fmt::format("{:.1f},{:.1f}", f.X(path.back().x), f.Y(path.back().y));
  svg += "\"/>\n";
  if (!path.empty()) {
    svg += fmt::format(
        "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"#3467a8\"/><text x=\"{:.1f}\" "
        "y=\"{:.1f}\">start</text>\n",
        f.X(path.front().x), f.Y(path.front().y), f.X(path.front().x) + 8, f.Y(path.front().y) - 8);
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"10\" height=\"10\" fill=\"#3467a8\"/><text "
        "x=\"{:.1f}\" y=\"{:.1f}\">end</text>\n",
        f.X(path.back().x) - 5, f.Y(path.back().y) - 5, f.X(path.back().x) + 8,
        f.Y(path.back().y) - 8);
  }

  svg += "<g>\n";
  for (const WildHorseSighting& s : game.state.WildHorses()) {
    svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2.5\" fill=\"{}\"/>\n", f.X(s.at.x),
                       f.Y(s.at.y), s.examined ? "#8a5a2b" : "#b9b1a0");
  }
  svg += "</g>\n<g>\n";
  for (const ExtraHorse& e : game.record.ExtraHorses()) {
    if (e.cause != 0) {
      svg += fmt::format(
          "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#6b4a00\" "
          "stroke-width=\"1.5\"/>\n",
          f.X(e.causePosition.x), f.Y(e.causePosition.y), f.X(e.position.x), f.Y(e.position.y));
    }
    svg += fmt::format(
        "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"5\" fill=\"#e0a100\" "
        "stroke=\"#6b4a00\"><title>{}</title></circle>\n",
        f.X(e.position.x), f.Y(e.position.y), Escape(e.model));
  }
  svg += "</g>\n";

  // Scale bar and north arrow.
  double by = mapBottom + 24;
  // The bar is as long as one grid cell, so the one label gives the size of both.
  svg += fmt::format(
      "<line x1=\"12\" y1=\"{0:.1f}\" x2=\"{1:.1f}\" y2=\"{0:.1f}\" stroke=\"#222\" "
      "stroke-width=\"3\"/>"
      "<text x=\"{2:.1f}\" y=\"{3:.1f}\">{4:g} units (grid)</text>"
      "<text x=\"{5:.1f}\" y=\"{3:.1f}\" font-weight=\"bold\">N &#8593;</text>\n",
      by, 12 + bar * f.scale, 20 + bar * f.scale, by + 4, bar, kWidth - 40);
  if (closeUps) svg += CloseUps(game, mapBottom + 48);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tamberlo::sim
