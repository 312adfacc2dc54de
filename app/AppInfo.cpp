// Placeholder translation unit so the window library is never empty.
namespace LQM {
const char* productName() { return "LeafQuill Pro"; }
}
