#pragma once

#include "CoreMinimal.h"
#include "KZWParticleEventStream.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "KZWParticleWorldSubsystem.generated.h"

class UKZWManagerComponent;
class UKZWParticleComponent;

// What the particle system keeps per world: the global event stream, the manager component that
// registered itself and the particle components alive in the world.
UCLASS()
class UKZWParticleWorldSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	FKZWParticleEventStream& GetStream() { return Stream; }

	UKZWManagerComponent* GetManagerComponent() const { return ManagerComponent.Get(); }
	void SetManagerComponent(UKZWManagerComponent* Manager) { ManagerComponent = Manager; }

	void AddParticleComponent(UKZWParticleComponent* Component);
	void RemoveParticleComponent(UKZWParticleComponent* Component);
	// The live particle components, in registration order.
	TArray<UKZWParticleComponent*> GetParticleComponents() const;
	// Each live component's parameter hooks, in registration order, without a list of its own.
	void RunParameterUpdates(float DeltaTime);

private:
	FKZWParticleEventStream Stream;
	TWeakObjectPtr<UKZWManagerComponent> ManagerComponent;
	TArray<TWeakObjectPtr<UKZWParticleComponent>> ParticleComponents;
	TSet<TWeakObjectPtr<UKZWParticleComponent>> Members;
};
