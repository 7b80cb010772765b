/*
 * Links an installer's engine callbacks to the plain objects it holds. Awake declares the members,
 * builds their scope, injects each one and sorts the listeners into role sets; the later callbacks
 * only walk those sets. Construct must come first, since Awake throws without a resolver, whereas
 * a GameManager that is gone merely skips the registration steps.
 */
#include "CodeBase/Game/Installer.h"

#include <stdexcept>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/di/ContainerBuilder.h"

namespace Pomrel::Game {

void Installer::Construct(tb::di::IObjectResolver& objectResolver, GameManager& gameManager) {
    _objectResolver = &objectResolver;
    _gameManager = &gameManager;
}

void Installer::ProvideListeners(const ListenerSink& take) {
    if (!_objectResolver) {
        throw std::logic_error(tb::DemangledName(typeid(*this)) + " on '" + Name() +
                               "' was not injected before its creation step");
    }
    MemberList members;
    DeclareMembers(members);
    // All members are offered before the first is injected, so one may depend on another that is
    // declared after it.
    _scope =
        _objectResolver->CreateScope([&](tb::di::ContainerBuilder& builder) { members.OfferAll(builder); });
    for (const MemberList::Member& member : members.Members()) {
        // If this throws, the exception leaves Awake before its second step, so no OnAwake runs,
        // even for members already collected.
        member.Inject(member.Object, *_scope);
        if (member.Listener) take(*member.Listener);
    }
}

void Installer::AddListener(IMonoEventListener* listener) {
    if (!listener) return;
    AwakeListeners.Add(dynamic_cast<IAwakeListener*>(listener));
    EnableListeners.Add(dynamic_cast<IEnableListener*>(listener));
    StartListeners.Add(dynamic_cast<IStartListener*>(listener));
    DisableListeners.Add(dynamic_cast<IDisableListener*>(listener));
    Disposables.Add(dynamic_cast<tb::IDisposable*>(listener));
    MonoEventListeners.Add(listener);
}

void Installer::Awake() {
    ProvideListeners([this](IMonoEventListener& listener) { AddListener(&listener); });
    AwakeListeners.ForEach([](IAwakeListener& listener) { listener.OnAwake(); });
}

void Installer::OnEnable() {
    EnableListeners.ForEach([](IEnableListener& listener) { listener.OnEnabled(); });
    GameManager* gameManager = _gameManager.Get();
    if (!gameManager) return;
    MonoEventListeners.ForEach(
        [gameManager](IMonoEventListener& listener) { gameManager->AddListener(listener); });
}

void Installer::Start() {
    StartListeners.ForEach([](IStartListener& listener) { listener.OnStart(); });
}

void Installer::OnDisable() {
    DisableListeners.ForEach([](IDisableListener& listener) { listener.OnDisabled(); });
    GameManager* gameManager = _gameManager.Get();
    if (!gameManager) return;
    MonoEventListeners.ForEach(
        [gameManager](IMonoEventListener& listener) { gameManager->RemoveListener(listener); });
}

void Installer::OnDestroy() {
    // Dispose runs while the scope still exists. Only collected listeners are in this set: an
    // IDisposable member added without the mark is not disposed here.
    Disposables.ForEach([](tb::IDisposable& disposable) { disposable.Dispose(); });
    _scope.reset();
}

}  // namespace Pomrel::Game
