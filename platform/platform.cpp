// Anchor so the platform library always has at least one object.
namespace vb::platform_anchor {
int linked = 1;
}
