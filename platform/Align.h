#pragma once
// Horizontal alignment of a control's text.

namespace pf {

enum class Align { Left, Center, Right };

}  // namespace pf
