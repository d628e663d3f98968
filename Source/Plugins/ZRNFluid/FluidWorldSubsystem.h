#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "FluidWorldSubsystem.generated.h"

class AFluidManager;
class UFluid3DComponent;

// A world's fluid manager and its running simulations; entries are weak, so a component or
// manager that goes without leaving stops counting.
UCLASS()
class ZRNFLUID_API UFluidWorldSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	static UFluidWorldSubsystem* Get(const UObject* WorldContextObject);

	void SetManager(AFluidManager* InManager) { Manager = InManager; }
	void ClearManager(const AFluidManager* InManager);
	AFluidManager* GetManager() const { return Manager.Get(); }

	void AddSimulation(UFluid3DComponent* Simulation) { Simulations.AddUnique(Simulation); }
	void RemoveSimulation(UFluid3DComponent* Simulation) { Simulations.Remove(Simulation); }
	int32 CountSimulations() const;

private:
	TWeakObjectPtr<AFluidManager> Manager;
	TArray<TWeakObjectPtr<UFluid3DComponent>> Simulations;
};
