#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentDataElement.h"
#include "ZRNActorComponent.h"
#include "EnvironmentControllerComponent.generated.h"

class AActor;
class APlayerState;
class ARoomEnvironmentActor;
class ASkyAtmosphere;
class AStaticMeshActor;
class AWindVolume;
class UEnvironmentAttributesAsset;
class UEnvironmentFogDataAsset;
class UEnvironmentLightDataAsset;
class UEnvironmentRainDataAsset;
class UEnvironmentSkyDataAsset;
class UEnvironmentWindDataAsset;
class UMapEnvironmentComponent;
class UMaterialInstanceDynamic;
class USkyAtmosphereComponent;
class UZRNFogModifierComponent;
class UZRNLightModifierComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

/**
 * Decides which rain, wind, fog, light and sky are in force and eases the world's weather
 * towards them at 30 Hz. Three sources contribute: the map's environment (priority 0), the
 * environment actor of the local player's room (1) and the elements content pushes (their
 * priority + 10). The stack is resolved kind by kind on every push, pop, local room change and
 * map refresh, never per frame: the highest priority of each kind wins, equal priorities keep
 * their list order (map, room, then pushes in push order). A component of the game state; it
 * does not replicate: every machine resolves its own environment from the replicated inputs.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnvironmentControllerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UEnvironmentControllerComponent();

	// The game state's controller, none without a game state.
	UFUNCTION(BlueprintPure, Category = "Environment", meta = (WorldContext = "WorldContextObject"))
	static UEnvironmentControllerComponent* GetEnvironmentController(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Pushes an element of the given assets; -1, and nothing pushed, when all are empty.
	UFUNCTION(BlueprintCallable, Category = "Environment")
	int32 PushElement(UEnvironmentAttributesAsset* AttributesAsset, UEnvironmentRainDataAsset* RainAsset, UEnvironmentWindDataAsset* WindAsset,
	    UEnvironmentFogDataAsset* FogAsset, UEnvironmentLightDataAsset* LightAsset, UEnvironmentSkyDataAsset* SkyAsset, int32 Priority);
	UFUNCTION(BlueprintCallable, Category = "Environment")
	int32 PushFogElement(UEnvironmentFogDataAsset* FogAsset, int32 Priority);
	UFUNCTION(BlueprintCallable, Category = "Environment")
	int32 PushRainElement(UEnvironmentRainDataAsset* RainAsset, int32 Priority);
	UFUNCTION(BlueprintCallable, Category = "Environment")
	int32 PushWindElement(UEnvironmentWindDataAsset* WindAsset, int32 Priority);
	// Removes the element of that id; an unknown id changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Environment")
	void PopElement(int32 ElementId);

	// Off: the rain update holds every rain value at 0 (the debug rain intensity still wins).
	UFUNCTION(BlueprintCallable, Category = "Environment")
	void SetRainEnabled(bool bNewEnabled) { bRainEnabled = bNewEnabled; }
	UFUNCTION(BlueprintPure, Category = "Environment")
	bool IsRainEnabled() const { return bRainEnabled; }

	UFUNCTION(BlueprintPure, Category = "Environment")
	float GetWetness() const;
	UFUNCTION(BlueprintPure, Category = "Environment")
	float GetRainParticleIntensity() const;
	UFUNCTION(BlueprintPure, Category = "Environment")
	float GetRainPostProcessIntensity() const;
	UFUNCTION(BlueprintPure, Category = "Environment")
	float GetLightningIntensity() const;
	// The rain of the map and the room alone, without the pushed elements.
	UFUNCTION(BlueprintPure, Category = "Environment")
	UEnvironmentRainDataAsset* GetMapRainAsset() const { return MapRainAsset; }

	// Resolves the stack into the target assets; the next tick eases towards them.
	void RecalculateTargetAssets();

	const TArray<FEnvironmentDataElement>& GetElements() const { return Elements; }
	UEnvironmentRainDataAsset* GetCurrentRainAsset() const { return CurrentRainAsset; }
	UEnvironmentRainDataAsset* GetTargetRainAsset() const { return TargetRainAsset; }
	UEnvironmentWindDataAsset* GetTargetWindAsset() const { return TargetWindAsset; }
	UEnvironmentFogDataAsset* GetCurrentFogAsset() const { return CurrentFogAsset; }
	UEnvironmentFogDataAsset* GetTargetFogAsset() const { return TargetFogAsset; }
	UEnvironmentLightDataAsset* GetTargetLightAsset() const { return TargetLightAsset; }
	UEnvironmentSkyDataAsset* GetCurrentSkyAsset() const { return CurrentSkyAsset; }
	UZRNLightModifierComponent* GetLightModifier() const { return LightModifierComponent; }
	UZRNFogModifierComponent* GetFogModifier() const { return FogModifierComponent; }
	ARoomEnvironmentActor* GetRoomActor() const { return RoomActor; }

private:
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void DoImgui() {}

	void CreateModifiers();
	void CreateAssets();
	void FindEnvironmentActors();
	void FindWindVolume();
	// The map's and the local room's elements, in that order.
	void GatherFixedElements(TArray<FEnvironmentDataElement>& OutElements);
	void ApplyResolved(const FEnvironmentDataElement& Resolved);
	void ApplyResolvedFog(const FEnvironmentDataElement& Resolved);
	void TickRain(float DeltaTime, float Speed);
	void TickSkyAndWind(float DeltaTime);
	void TickLight(float DeltaTime, float Speed);
	void TickFog(float DeltaTime, float Speed);
	float SpeedOf(const class UEnvironmentBaseDataAsset* Target) const;

	bool bRainEnabled = true;

	UPROPERTY(Transient)
	UMapEnvironmentComponent* MapEnvironmentComponent = nullptr;
	UPROPERTY(Transient)
	ARoomEnvironmentActor* RoomActor = nullptr;

	UPROPERTY(Transient)
	AStaticMeshActor* SkySphereActor = nullptr;
	// Content's sky material; nothing native fills it.
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* SkySphereMaterialInstance = nullptr;
	UPROPERTY(Transient)
	ASkyAtmosphere* SkyAtmosphereActor = nullptr;
	UPROPERTY(Transient)
	USkyAtmosphereComponent* SkyAtmosphereComponent = nullptr;
	UPROPERTY(Transient)
	AWindVolume* WindVolumeActor = nullptr;

	UPROPERTY(Transient)
	UZRNLightModifierComponent* LightModifierComponent = nullptr;
	UPROPERTY(Transient)
	UZRNFogModifierComponent* FogModifierComponent = nullptr;

	UPROPERTY(Transient)
	UEnvironmentRainDataAsset* CurrentRainAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentRainDataAsset* TargetRainAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentRainDataAsset* DefaultRainAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentRainDataAsset* MapRainAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentLightDataAsset* CurrentLightAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentLightDataAsset* TargetLightAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentSkyDataAsset* CurrentSkyAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentSkyDataAsset* TargetSkyAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentSkyDataAsset* DefaultSkyAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentWindDataAsset* CurrentWindAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentWindDataAsset* TargetWindAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentWindDataAsset* DefaultWindAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentFogDataAsset* CurrentFogAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentFogDataAsset* TargetFogAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentFogDataAsset* DefaultFogAsset = nullptr;

	UPROPERTY(Transient)
	TArray<FEnvironmentDataElement> Elements;

	// Ids start at 1 and are never reused within a world.
	int32 NextElementId = 0;
	// The first tick after construction snaps; every recalculation clears it.
	bool bSnapNextTick = true;
	// Reused by each recalculation, so none allocates once it has grown.
	TArray<FEnvironmentDataElement> SortedElements;
};
