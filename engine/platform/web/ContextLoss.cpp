#include "engine/platform/ContextLoss.h"

#include <emscripten.h>

namespace tb::platform {
namespace {

// Emscripten's GL layer keeps the current WebGL context as GLctx and turns its extensions on once per
// context; a restored context has none on until they are asked for again.
EM_JS(int, CurrentContextLost, (), { return typeof GLctx !== 'undefined' && GLctx && GLctx.isContextLost() ? 1 : 0; });

EM_JS(void, EnableExtensionsAgain, (), {
    var context = GL.currentContext;
    if (!context) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});

}  // namespace

bool ContextLoss::Lost() { return CurrentContextLost() != 0; }

bool ContextLoss::ReadyRestored() {
    EnableExtensionsAgain();
    return true;
}

}  // namespace tb::platform
