#pragma once

#include "CoreMinimal.h"
#include "Collision/CollisionMesh.h"
#include "Engine/EngineTypes.h"
#include "Game/Biomes/BiomeTypes.h"
#include "HAL/CriticalSection.h"
#include "ZRNActorComponent.h"
#include "MapLandscapeComponent.generated.h"

enum class EBiomeState : uint8;

class AActor;
class AZRNRuntimeLandscape;
class UMapLandscapeComponent;
class ULevelGenMap;
class UZRNRuntimeLandscapeModifierComponent;
struct FLevelGenMapRoomInstance;

// How a biome's landscape modifiers fall off around the rooms, and how far the landscape sits
// from the start room.
USTRUCT(BlueprintType)
struct QUILLARK_API FBiomeRuntimeLandscapeProperties
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape")
	float FalloffDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape")
	int32 FalloffSubdivisionCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape")
	int32 VertexSmoothCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape")
	float ThresholdBottom = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape")
	bool bApplyLandscapeOffset = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape")
	float LandscapeOffset = 0.f;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMapLandscapeReadySignature, UMapLandscapeComponent*, LandscapeComp);

/**
 * Fits the runtime landscape to the running biome's map: when the biome runs it waits for the
 * landscape (its start event, or 5 s), records every room's collision and the map's bounds, and
 * gives each room one landscape modifier (or one per landscape patch it carries). It then polls
 * every 0.25 s until the landscape has applied them, gives up after ZRN.Landscape.ReadyTimeout
 * with one warning, and broadcasts OnLandscapeReady. The room records are read by worker threads
 * (the room test); they change and are read only under the component's recursive lock. The rest
 * runs on the game thread. Lives on the game state.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain))
class QUILLARK_API UMapLandscapeComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	// The game state's component, or null.
	static UMapLandscapeComponent* Get(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Landscape")
	bool IsLandscapeReady() const { return bLandscapeReady != 0; }
	UFUNCTION(BlueprintPure, Category = "Landscape")
	AZRNRuntimeLandscape* GetRuntimeLandscape() const { return RuntimeLandscape; }

	// Whether the box BoundsMin..BoundsMax placed by Transform intersects a room.
	UFUNCTION(BlueprintCallable, Category = "Landscape")
	bool BP_IntersectsRoom(FVector BoundsMin, FVector BoundsMax, FTransform Transform, bool bDebug) const;
	// Whether the room of that name (or, when no description has the name, the box of
	// ±DefaultRoomExtent) placed at Transform would intersect a room of the map.
	UFUNCTION(BlueprintCallable, Category = "Landscape")
	bool PossibleRoomIntersectsRoom(FName RoomName, FTransform Transform, FVector DefaultRoomExtent, bool bDebug) const;
	// Whether Mesh intersects a room, skipping the rooms whose loaded level is IgnoreLevelOf's
	// level. False in single-room play, without a map or outside the map's bounds. Any thread.
	bool IntersectsRoom(const FCollisionMesh& Mesh, const AActor* IgnoreLevelOf = nullptr) const;

	// The map's tree-generation limiters as of the last build; a copy, taken under the lock.
	TArray<FCollisionMesh> GetTreeGenerationLimiters() const;
	// Appends the rooms' collision triangles that face sideways (the walls), three vertices a
	// triangle, as of the last build; taken under the lock.
	void GetWallTriangles(TArray<FVector>& OutTriangles) const;
	// The union of the rooms' collision boxes; invalid before a build or without rooms.
	FBox GetMapBounds() const;
	const TArray<UZRNRuntimeLandscapeModifierComponent*>& GetModifierComponents() const { return ModifierComponents; }

	// Edited on the class only: the start room's landscape offset is measured from the room's
	// location instead of the floor of its collision box.
	UPROPERTY(EditDefaultsOnly, Config, Category = "Landscape")
	bool bUseRoomLocation = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Landscape")
	TMap<EBiome, FBiomeRuntimeLandscapeProperties> RuntimeLandscapeProperties;

	UPROPERTY(BlueprintAssignable, Category = "Landscape")
	FMapLandscapeReadySignature OnLandscapeReady;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	struct FRoomRecord
	{
		FString RoomName;
		int32 RoomIndex = -1;
		FVector Location = FVector::ZeroVector;
		FCollisionMesh Collision;
		// The collision's world box, so the room test skips rooms far from the shape.
		FBox Bounds = FBox(ForceInit);
		TSet<FName> GenerationTags;
	};

	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	void HandleLandscapeStart(AZRNRuntimeLandscape* InLandscape);
	UFUNCTION()
	void LandscapePrepareTimer();
	UFUNCTION()
	void LandscapeReadyTimer();

	void StartLandscape();
	void StopLandscape();
	void BuildLandscapeModifiers();
	void BuildRoom(const FLevelGenMapRoomInstance& Room, int32 RoomIndex);
	void ApplyStartRoomOffset(const FLevelGenMapRoomInstance& Room) const;
	void BuildPatchModifiers(const FLevelGenMapRoomInstance& Room, int32 RoomIndex, const FString& RoomName, bool bBlocker);
	UZRNRuntimeLandscapeModifierComponent* CreateModifier(const FVector& Location, const FString& Name);
	// The room's floor outline in the modifier's space; the rectangle of Bounds without a closed one.
	static void FitModifierToRoom(const FBox& Bounds, const TArray<FVector>& Triangles, UZRNRuntimeLandscapeModifierComponent* Modifier);
	void SetReady();
	bool HasPendingModifiers(FString* OutNames) const;
	bool IsLandscapeUsable() const;
	void UnbindLandscapeStart();

	UPROPERTY(Transient)
	AZRNRuntimeLandscape* RuntimeLandscape = nullptr;
	UPROPERTY(Transient)
	TArray<UZRNRuntimeLandscapeModifierComponent*> ModifierComponents;
	FTimerHandle ReadyTimerHandle;
	FTimerHandle PrepareTimerHandle;

	mutable FCriticalSection Lock;
	TArray<FRoomRecord> RoomRecords;
	TArray<FCollisionMesh> TreeGenerationLimiters;
	FBox MapBounds = FBox(ForceInit);
	TOptional<FBiomeRuntimeLandscapeProperties> BiomeProperties;
	FDelegateHandle LandscapeStartHandle;
	double ReadyPollStartTime = 0.0;
	uint8 bLandscapeReady = 0;
};
