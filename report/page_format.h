// The kinds of exported page and their paper, apart from the drawing, so that a front end can
// name them without the toolkit.
#pragma once

enum class PageFormat { Pdf, Png, Svg };
enum class PaperSize { A4, Letter };
