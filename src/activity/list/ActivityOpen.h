#pragma once

#include <memory>

namespace kerav {

class BlogVo;
class ViewController;

namespace ActivityOpen {

// Pushes the activity's detail over the screen, or tells as a tip why it
// does not open.
void detail(ViewController *over, const std::shared_ptr<BlogVo> &activity);

} // namespace ActivityOpen

} // namespace kerav
