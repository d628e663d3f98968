#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KZWParticleBlueprintLibrary.generated.h"

class FKZWParticleEventStream;
class UKZWParticleComponent;

// A one-shot effect just spawned: its parameters go to the world's event stream. Does nothing
// when the spawn failed (no world or no effect name).
struct KZWPARTICLES_API FKZWParticleOneshot
{
	FKZWParticleEventStream* Stream = nullptr;
	uint32 Serial = 0;

	bool IsValid() const { return Stream != nullptr && Serial != 0; }
	void SetFloatParameter(FName ParameterName, float Value) const;
	void SetIntParameter(FName ParameterName, int32 Value) const;
	void SetVectorParameter(FName ParameterName, const FVector& Value) const;
	void SetColorParameter(FName ParameterName, const FLinearColor& Value) const;
};

UCLASS()
class KZWPARTICLES_API UKZWParticleBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	static FKZWParticleOneshot SpawnOneshotAtLocation(const UObject* WorldContextObject, FName EffectName, FVector Location);

	// A new registered, activated effect component attached to the component (at the socket,
	// with the relative offset), owned by its owner; null without an effect name or parent.
	UFUNCTION(BlueprintCallable, Category = "KZW")
	static UKZWParticleComponent* SpawnKZWParticlesAttached(FName EffectName, USceneComponent* AttachToComponent, FName AttachPointName, FVector Location, FRotator Rotation, bool bAutoDestroy = true);

	// A new registered, activated effect component at a world transform, owned by the world
	// settings actor; null without a world or an effect name.
	UFUNCTION(BlueprintCallable, Category = "KZW", meta = (WorldContext = "WorldContextObject"))
	static UKZWParticleComponent* SpawnKZWParticlesAtTransform(const UObject* WorldContextObject, FName EffectName, const FTransform& Transform, bool bAutoDestroy = true);

	// The particle system's global variables, per world.
	UFUNCTION(BlueprintCallable, Category = "KZW", meta = (WorldContext = "WorldContextObject"))
	static void SetKZWParticleGlobalInt(const UObject* WorldContextObject, FName Name, int32 Value);
	UFUNCTION(BlueprintCallable, Category = "KZW", meta = (WorldContext = "WorldContextObject"))
	static void SetKZWParticleGlobalFloat(const UObject* WorldContextObject, FName Name, float Value);
	UFUNCTION(BlueprintCallable, Category = "KZW", meta = (WorldContext = "WorldContextObject"))
	static void SetKZWParticleGlobalVector(const UObject* WorldContextObject, FName Name, FVector Value);
	// Kept as the vector (pitch, yaw, roll) in degrees.
	UFUNCTION(BlueprintCallable, Category = "KZW", meta = (WorldContext = "WorldContextObject"))
	static void SetKZWParticleGlobalRotator(const UObject* WorldContextObject, FName Name, FRotator Value);
};
