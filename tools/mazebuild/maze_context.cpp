#include "tools/mazebuild/maze_context.h"

#include <filesystem>

#include "platform/vb/vb.h"
#include "tools/mazebuild/maze_source.h"

namespace fs = std::filesystem;

namespace keldar::mazetools {

CheckContext contextFromData(const std::string& dataFolder) {
    CheckContext ctx;
    fs::path texts = fs::path(dataFolder) / "KDATA32.KEL";
    if (fs::exists(texts)) ctx.texts = indexedTextNumbers(vb::readWholeFile(texts.string()));
    return ctx;
}

}  // namespace keldar::mazetools
