// Placeholder translation unit until the layer's first classes land.
namespace pf {
const char* layerName() { return "Qt6"; }
}
