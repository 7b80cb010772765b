/*
 * Registers an installer's objects with its scope, owner first, so that a member of the owner's
 * type cannot take its place.
 */
#include "CodeBase/Game/MemberList.h"

#include <unordered_set>

namespace Pomrel::Game {

void MemberList::OfferAll(tb::di::ContainerBuilder& builder) const {
    std::unordered_set<std::type_index> offered;
    auto offer = [&](const Member& member) {
        if (offered.insert(member.Type).second) member.Offer(member.Object, builder);
    };
    if (_owner) offer(*_owner);
    for (const Member& member : _members) offer(member);
}

}  // namespace Pomrel::Game
