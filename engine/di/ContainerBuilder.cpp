/*
 * Moves the collected registrations into a new container and empties the builder before the build
 * steps run, so it ends up empty even if one throws.
 */
#include "engine/di/ContainerBuilder.h"

#include "engine/di/Container.h"

namespace tb::di {

std::shared_ptr<Container> ContainerBuilder::Build(std::shared_ptr<Container> parent) {
    std::shared_ptr<Container> container(new Container(std::move(parent), std::move(_registrations)));
    _registrations.clear();
    auto objectsToInject = std::move(_objectsToInject);
    _objectsToInject.clear();
    container->RunBuildSteps(objectsToInject);
    return container;
}

}  // namespace tb::di
