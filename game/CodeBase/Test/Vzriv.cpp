/*
 * Throws from OnPlay whatever the position and intensity, so playing the step cannot pass
 * unnoticed.
 */
#include "CodeBase/Test/Vzriv.h"

#include <stdexcept>

namespace Pomrel::Test {

void Vzriv::OnPlay(glm::vec3, float) { throw std::logic_error("Vzriv: playing this feedback is not implemented"); }

}  // namespace Pomrel::Test
