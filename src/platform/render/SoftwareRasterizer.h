#pragma once
// Whether the current GL context rasterises on the CPU (Mesa's llvmpipe or softpipe, or another
// software renderer). Such a rasteriser pays in full for every extra sample and texel fetch, so
// the window takes no multisampling there and the shadow map is read without filtering.
// Needs a current GL context.

namespace crash {

bool IsSoftwareRasterizer();

}  // namespace crash
