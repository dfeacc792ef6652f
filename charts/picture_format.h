// The formats of a picture file, apart from the drawing, so that a front end can name them
// without the toolkit.
#pragma once

enum class PictureFormat { Png, Svg };
