#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "UObject/ScriptInterface.h"
#include "UObject/WeakObjectPtr.h"
#include "ActorPlacementAdjuster.generated.h"

class ARoomOverseer;
class IDespawnableActorSerializer;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnLocationAdjusted, const FVector&, OriginalLocation, const FVector&, AdjustedLocation);

/**
 * Corrects where its owner (a pickup or other physics object put into a room) starts: once the
 * owner's room is game-ready it finds the ground within GroundSearchDistance above and below the
 * owner (or, with none there, free ground on one of 30 points around it), lifts the owner onto
 * it (or drops it, when asked), switches its physics off and attaches it to that ground. The
 * result travels in the owner's room-snapshot state, so a restored owner keeps its place. It takes
 * the place of the fall prevention component, which it removes when switched on (the game ini's
 * bEnableActorPlacementAdjuster or "ActorPlacementAdjuster.Enable"). The owner's root must be a
 * primitive component.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UActorPlacementAdjuster : public UActorComponent, public ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	UActorPlacementAdjuster();

	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override { Super::EndPlay(EndPlayReason); }
	void ResetLocation() {}

	// The level generator spawned the owner at a room locator; the arguments are not used.
	virtual void SetRadudSpawnInfo(int32 RoomIndex, int32 ReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator) override;

	UFUNCTION()
	void HandleSerialize(TScriptInterface<IDespawnableActorSerializer> Serializer);

	// The owner's was-loaded flag as it stands: true for an actor that came with its level, false
	// for one spawned at run time (the name reads the other way).
	UFUNCTION(BlueprintPure, Category = "Placement")
	bool IsRuntimeSpawn() const { return bOwnerWasLoaded; }

	bool IsLocationAdjusted() const { return bLocationAdjusted; }
	FVector GetAdjustedLocation() const { return AdjustedLocation; }
	int32 GetRoomIndex() const { return RoomIndex; }

	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bDisableEntirely = false;

	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bDropToGround = false;

	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bLiftToGround = true;

	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bDisablePhysicsOnLocationAdjustment = true;

	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bDisablePhysicsOnRadudSpawns = true;

	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bAttachToGroundOnPhysicsDisabled = true;

	// Half the length of the vertical ground trace, above and below the tested point.
	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	float GroundSearchDistance = 300.0f;

	// Debug drawing switch; nothing is drawn.
	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bDrawActorInitialAdjustmentDebugs = false;

	// Keep pushing the owner out of geometry it ends up in, once a second.
	UPROPERTY(EditAnywhere, Config, Category = "Placement")
	bool bRepelGeometry = false;

	UPROPERTY(BlueprintAssignable, Category = "Placement")
	FOnLocationAdjusted OnLocationAdjustment;

protected:
	void DoNextTickBeginPlayThings_Internal();
	void HandleInitialLocationAdjustment_Internal();
	FHitResult DoUpDownGroundFindTraceCast_Internal(bool bStoreResult);
	FVector TryGetNearbyGroundLocation();
	FVector FindClosestOpenSpace();
	bool IsInsideObviousGeometry();
	bool MoveToLocation(const FVector& Location);
	bool SetOwnerSimulatedPhysics(bool bSimulate);
	void DoPhysicsUpdate_Internal();
	void UpdateInitialValues();
	static bool IsValidGround(const AActor* Actor);

private:
	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 InRoomIndex);

	void CollectInitialValues();
	bool TraceGround(const FVector& Point, FHitResult& OutHit) const;
	void TakeGroundActor(AActor* Actor);
	float HalfHeight() const { return (InitialBounds.Max.Z - InitialBounds.Min.Z) * 0.5f; }
	void MoveAndAnnounce(const FVector& Ground);

	bool bOwnerPhysicsDisabled = false;
	FVector InitialLocation = FVector::ZeroVector;
	FBox InitialBounds = FBox(ForceInit);
	bool bOwnerWasLoaded = false;
	bool bIsRadudSpawn = false;
	bool bIsBelowGround = false;
	bool bIsAboveGround = false;
	FVector GroundLocation = FVector::ZeroVector;
	FVector AdjustedLocation = FVector::ZeroVector;
	TWeakObjectPtr<AActor> GroundActor;
	bool bGroundIsMovable = false;
	int32 RoomIndex = -1;
	bool bLocationAdjusted = false;
};
