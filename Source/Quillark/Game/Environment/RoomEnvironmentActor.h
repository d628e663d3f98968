/*
 * Holds the environment assets of one room as plain public fields and turns them into an element
 * for the environment stack when asked. The fields must be filled before MakeEnvironmentElement is
 * called, since the element takes what they hold at that moment. Wetness takes a separate path,
 * straight to its component.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentDataElement.h"
#include "ZRNActor.h"
#include "RoomEnvironmentActor.generated.h"

class UEnvironmentAttributesAsset;
class UEnvironmentFogDataAsset;
class UEnvironmentLightDataAsset;
class UEnvironmentRainDataAsset;
class UEnvironmentSkyDataAsset;
class UEnvironmentWindDataAsset;
class UWetnessComponent;
class UZRNActorActivatorComponent;

// One shown room's own environment: a variant of its room type's attributes, which the
// environment controller takes while the local player stands in the room, and its wetness.
UCLASS(Config = Engine)
class QUILLARK_API ARoomEnvironmentActor : public AZRNActor
{
	GENERATED_BODY()

public:
	ARoomEnvironmentActor();

	// The room's element of the environment stack (id -1, priority 1).
	FEnvironmentDataElement MakeEnvironmentElement() const;
	// Takes effect through the wetness component at once and is not part of the environment
	// element.
	void SetWetness(float Value);

	UWetnessComponent* GetWetnessComponent() const { return WetnessComponent; }

	// This and the asset fields below are transient: they are not saved with the actor and start
	// out null. Being properties, they keep their assets from being garbage collected while the
	// actor lives.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	UEnvironmentAttributesAsset* EnvironmentAttributes = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	UEnvironmentRainDataAsset* RainDataAsset = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	UEnvironmentWindDataAsset* WindDataAsset = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	UEnvironmentLightDataAsset* LightDataAsset = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	UEnvironmentSkyDataAsset* SkyDataAsset = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	UEnvironmentFogDataAsset* FogDataAsset = nullptr;
	// Stays at -1 until a room is assigned; the actor's own methods do not read it.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Environment")
	int32 RoomIndex = -1;

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Environment", meta = (AllowPrivateAccess = "true"))
	USceneComponent* Root = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Environment", meta = (AllowPrivateAccess = "true"))
	UWetnessComponent* WetnessComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Environment", meta = (AllowPrivateAccess = "true"))
	UZRNActorActivatorComponent* ActivatorComponent = nullptr;
};
