#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Environment/EnvironmentDataElement.h"
#include "Math/RandomStream.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "MapEnvironmentComponent.generated.h"

class ALevelGenRoomStreamingActor;
class ARoomEnvironmentActor;
struct FLevelGenMapRoomInstance;
class UEnvironmentAttributesAsset;
class UEnvironmentControllerComponent;
class UEnvironmentFogDataAsset;
class UEnvironmentLightDataAsset;
class UEnvironmentRainDataAsset;
class UEnvironmentSkyDataAsset;
class UEnvironmentWindDataAsset;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

/**
 * The weather of a generated biome map, a replicated component of the game state. The host
 * draws an environment seed when the biome runs and again every 60 to 120 s; every machine
 * derives the map's variant and, for each shown room, a room environment actor's variant
 * (seed |environment seed| + room index) from the replicated seeds and attributes, so a client
 * shows what the host shows without drawing a seed of its own.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMapEnvironmentComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UMapEnvironmentComponent();

	// The game state's map environment, none without a game state.
	UFUNCTION(BlueprintPure, Category = "Environment", meta = (WorldContext = "WorldContextObject"))
	static UMapEnvironmentComponent* GetMapEnvironment(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// The attributes the next run of the biome takes (host only).
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Environment")
	void SetEnvironmentAttributes(UEnvironmentAttributesAsset* NewEnvironmentAttributes);
	// Draws a new environment seed and refreshes every variant (host only).
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Environment")
	void GenerateEnvironment();

	// The map's element of the environment stack (id -1, priority 0).
	FEnvironmentDataElement MakeMapEnvironmentElement() const;
	// The room's environment actor, none outside the array or for a room without one.
	ARoomEnvironmentActor* GetRoomEnvironmentActor(int32 RoomIndex) const;

	// The process-wide counter's next seed: 12345 first, then one up, 0 after the largest.
	static int32 DrawEnvironmentSeed();
	// A room's variant seed: |Seed| + RoomIndex without overflow, within 0..INT32_MAX.
	static int32 MakeRoomSeed(int32 Seed, int32 RoomIndex);

	int32 GetEnvironmentSeed() const { return EnvironmentSeed; }
	int32 GetGeneratorSeed() const { return GeneratorSeed; }
	UEnvironmentAttributesAsset* GetActiveAttributes() const;
	const TArray<ARoomEnvironmentActor*>& GetRoomActors() const { return RoomActors; }
	bool IsRegenerationTimerActive() const;

	UPROPERTY(EditDefaultsOnly, Category = "Environment")
	float GenerationMinInterval = 60.f;
	UPROPERTY(EditDefaultsOnly, Category = "Environment")
	float GenerationMaxInterval = 120.f;
	UPROPERTY(EditDefaultsOnly, Category = "Environment")
	TSubclassOf<ARoomEnvironmentActor> RoomEnvironmentActorClass;

	UPROPERTY(Transient)
	UEnvironmentRainDataAsset* RainDataAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentWindDataAsset* WindDataAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentLightDataAsset* LightDataAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentSkyDataAsset* SkyDataAsset = nullptr;
	UPROPERTY(Transient)
	UEnvironmentFogDataAsset* FogDataAsset = nullptr;

private:
	UFUNCTION()
	void GenerateEnvironmentTimer();
	UFUNCTION()
	void GenerateDevelopmentRoomActor() {}
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void HandleRoomShow(ALevelGenRoomStreamingActor* Room);
	UFUNCTION()
	void HandleRoomBeginHide(ALevelGenRoomStreamingActor* Room);
	UFUNCTION()
	void OnRep_ActiveAttributes();
	UFUNCTION()
	void OnRep_EnvironmentSeed();
	UFUNCTION()
	void OnRep_GeneratorSeed();

	void ScheduleRegeneration();
	void Refresh();
	void BindRooms();
	void UnbindRooms();
	void PlaceAndChooseAttributes(ARoomEnvironmentActor& Actor, const FLevelGenMapRoomInstance& Instance, int32 RoomIndex) const;
	void ApplyRoomVariants(ARoomEnvironmentActor& Actor) const;

	UPROPERTY(Transient)
	UEnvironmentControllerComponent* EnvironmentControllerComponent = nullptr;
	UPROPERTY(Transient)
	UEnvironmentAttributesAsset* SelectedAttributes = nullptr;
	// Reflected for content; nothing native writes it.
	UPROPERTY(Transient)
	UEnvironmentAttributesAsset* CreatedAttributes = nullptr;
	UPROPERTY(Transient)
	TArray<ARoomEnvironmentActor*> RoomActors;

	UPROPERTY(ReplicatedUsing = OnRep_ActiveAttributes)
	UEnvironmentAttributesAsset* ActiveAttributes = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_EnvironmentSeed)
	int32 EnvironmentSeed = -1;
	UPROPERTY(ReplicatedUsing = OnRep_GeneratorSeed)
	int32 GeneratorSeed = -1;

	FTimerHandle RegenerationTimer;
	// The timer's own draws: the process's random numbers pick the layout and spawn enemies, and
	// a weather timer must not move them.
	FRandomStream RegenerationStream{0};
	bool bRoomsBound = false;
	bool bBiomeRunning = false;
};
