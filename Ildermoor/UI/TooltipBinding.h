// Tooltips in client scripts: the Lua types Tooltip and TooltipLine, bound to
// the UI's own classes. Only client and local scripts have them; game scripts
// of sectors and factions do not.
//
// Lua name "Tooltip", metatable "Vantrel.Tooltip":
//   Tooltip(), Tooltip:new()       an empty tooltip; any arguments are ignored
//   t:draw(position)               (vec2) draws the box with its content's top
//                                  left corner there (window pixels); a
//                                  position that is not finite fails the call
//   t:drawMouseTooltip(position)   (vec2) draws it at position + (10, 35)
//   t:addLine(line)                (TooltipLine) appends a copy of the line
//   t.icon (read, write "string")  the large icon's texture path
//
// Lua name "TooltipLine", metatable "Vantrel.TooltipLine":
//   TooltipLine(), TooltipLine:new()    white texts, black icon and extra
//                                  colours, no texts, height 0, font size 0
//   TooltipLine(height, fontSize)  ("int", "int") both required: a missing one,
//                                  or a font size outside 1 to 256 (the font
//                                  cache's range), logs one "error
//                                  constructing TooltipLine" line and gives nil
// Properties, all read and write:
//   leftBold, leftItalic, rightBold, rightItalic, centerBold, centerItalic
//                                  1 or 0; written as truth values
//   leftColor, rightColor, centerColor, iconColor, extraColor
//                                  a new Color at each read; written only from
//                                  a Color, which is copied
//   leftText, rightText, centerText, icon   texts ("string")
//   height, fontSize               integers ("int"); a font size outside 1 to
//                                  256 fails the call
//
// Drawing needs the client's Rendering: without one, draw fails the script
// call with std::runtime_error. Threads: the main thread, as the drawing.
#pragma once

class ScriptTypeInfo;
class Tooltip;
class TooltipLine;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<Tooltip>();
template <> ScriptTypeInfo* scriptTypeInfo<TooltipLine>();
