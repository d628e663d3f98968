#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "EnvironmentManager.generated.h"

// The in-house manager of a level's environment effects (fog, weather, wind), which follow the
// local player's position. Reachable through the world's register while it plays.
UCLASS(Blueprintable)
class ZRNGAME_API AEnvironmentManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's manager while it plays, else null.
	static AEnvironmentManager* TryGetInstance(const UObject* WorldContextObject);
	// The project's name of the surface type (the physics settings'); none for an unnamed one.
	UFUNCTION(BlueprintPure, Category = "Environment")
	static FName GetPhysicalSurfaceNameFromType(TEnumAsByte<EPhysicalSurface> SurfaceType);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	void SetPlayerPosition(const FVector& Position) { PlayerPosition = Position; }
	const FVector& GetPlayerPosition() const { return PlayerPosition; }

private:
	FVector PlayerPosition = FVector::ZeroVector;
};
