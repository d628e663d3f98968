#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerFluidManager.generated.h"

class USkeletalMeshComponent;

// The world's player fluid manager.
UCLASS()
class QUILLARK_API APlayerFluidManager : public AActor
{
	GENERATED_BODY()

public:
	// The first player fluid manager of the context object's world, or null.
	static APlayerFluidManager* Get(const UObject* WorldContextObject);

	// Adds a mesh that pushes the fluid simulation (once).
	void RegisterFluidAffectMesh(USkeletalMeshComponent* Mesh) { FluidAffectMeshes.AddUnique(Mesh); }
	const TArray<USkeletalMeshComponent*>& GetFluidAffectMeshes() const { return FluidAffectMeshes; }

private:
	UPROPERTY(Transient)
	TArray<USkeletalMeshComponent*> FluidAffectMeshes;
};
