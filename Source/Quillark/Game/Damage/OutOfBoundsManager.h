#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Damage/BoundaryData.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "OutOfBoundsManager.generated.h"

class ACorvainPlayerController;
class APlayerCharacter;
class APlayerState;
class UGameplayEffect;
class USplineComponent;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOutOfBoundsProcessingToggled, bool, bIsEnabled);

/**
 * Keeps the local player inside an open biome's playable area, outlined by the closed polygons
 * of the bounds-spline actors' splines. Near the edge inside it warns and points a wind inwards;
 * beyond it the wind pushes back towards the edge, damage grows with distance and time, and the
 * effects of distance bands go on (off while the player walks back with the wind). A machine
 * without authority asks the host, through its server relay, to put the same effects on its
 * pawn there. It also tells the loot spawner whether a drop point lies outside.
 */
UCLASS()
class QUILLARK_API AOutOfBoundsManager : public AActor
{
	GENERATED_BODY()

public:
	AOutOfBoundsManager();

	// Finds the doors, the player and the splines and starts working; false while it cannot.
	UFUNCTION(BlueprintCallable, Category = "OutOfBounds")
	bool Initialize();
	// Whether Point lies in none of the polygons of its OnlyTestClosest nearest splines (filled
	// into OutOutOfBoundSplines when it does). False while disabled or without splines near.
	UFUNCTION(BlueprintCallable, Category = "OutOfBounds")
	bool IsPointOutOfBounds(const FVector& Point, TArray<USplineComponent*>& OutOutOfBoundSplines, uint8 OnlyTestClosest);
	UFUNCTION()
	void OnRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	// Host: a remote player's effects, pushed on its controller's pawn. A held handle of the same
	// kind is popped first.
	UFUNCTION()
	void ApplyGameplayEffectsForRemote(ACorvainPlayerController* PlayerController, const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply, bool bAlwaysOnEffects);
	UFUNCTION()
	void RemoveGameplayEffectsFromRemote(bool bAlwaysOnEffects);
	// Host: whether a remote player may ask for these effects: at most MaxRemoteEffectClasses,
	// each one this manager would put on a player itself.
	bool IsRemoteEffectListAllowed(const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply) const;
	// Polygon edges of the spline (closed back to its first point) that the +X ray from Start
	// crosses on the ground plane: an odd count is inside.
	static int32 CountCrossings(const USplineComponent& Spline, const FVector& Start);

	virtual void PreSave(const class ITargetPlatform* TargetPlatform) override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	static constexpr int32 MaxRemoteEffectClasses = 16;

	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	EBiome BiomeToWaitForInitialize = EBiome::CrimsonDesert;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	TSubclassOf<AActor> BoundsSplineClass;
	// In increasing order of threshold.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	TArray<FBoundaryData> Boundaries;
	// Held on the player while any band applies.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	TArray<TSubclassOf<UGameplayEffect>> AlwaysOnGamePlayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float DamageStartDistance = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float EarlyWarningDistance = 0.f;
	// Inside the bounds this near a door there is no early warning.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float DoorSafetyRadius = 0.f;
	// Its Damage is set before each hit.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	FCorvainDamageDescriptor DamageDescriptor;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float HealthDrainRate = 0.f;
	// The floor of the base damage, as a fraction of the two weights' sum.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MinimumDamage = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float TickIntervalWhenSafe = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float TickIntervalWhenUnsafe = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float TimeFactorWeight = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float DistanceFactorWeight = 0.f;
	// Beyond DamageStartDistance, where the distance factor is full.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MaxDamageDistance = 0.f;
	// Where the time factor is full, and the cap of the time outside.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MaxDamageAndVfxTime = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float AggressiveDamageStartDistance = 0.f;
	// Beyond the aggressive start, where one tick's extra damage is the whole maximum health.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float AggressiveDamageKillDistance = 0.f;
	// Radians per second.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MaxWindDirectionChange = 0.f;
	// Per second.
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MaxWindStrengthChange = 0.25f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MinVfxDistance = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "OutOfBounds")
	float MaxVfxDistance = 0.f;

	UPROPERTY(BlueprintReadWrite, Category = "OutOfBounds")
	bool bShouldBeEnabled = false;
	UPROPERTY(BlueprintReadOnly, Category = "OutOfBounds")
	FVector WindDirection = FVector(1.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadOnly, Category = "OutOfBounds")
	float WindStrength = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "OutOfBounds")
	bool bEarlyWarningActive = false;
	// Keeps trying to initialise and ignores room changes.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OutOfBounds")
	bool bDebugAlwaysActive = false;

	UPROPERTY(Transient, BlueprintAssignable, Category = "OutOfBounds")
	FOutOfBoundsProcessingToggled OnOutOfBoundsProcessingToggled;

	UPROPERTY(Transient)
	APlayerCharacter* PlayerCharacter = nullptr;
	UPROPERTY(Transient)
	TArray<USplineComponent*> BoundsSplines;

protected:
	UFUNCTION()
	void BiomeStateChanged(EBiome biome, EBiomeState state);

	void GetAllBoundsSplines();
	// Fills ClosestBounds with the N nearest splines (by their origins) in the walk order.
	void GetNClosestBounds(uint8 N, const FVector& Point);
	void CalculateWindDirection(const FVector& Target, bool bInterpolate);
	void UpdateGameplayEffect(float Distance);
	void UpdatePlayerMovementDirection();

	// The tick's parts once the player's place P is known.
	void TickDisabled();
	// True when the player was inside a polygon and safe, so the tick is done.
	bool TestInside(const FVector& P);
	void TickOutside(const FVector& P, const FVector& Closest, float Distance);
	void DealDamage(float Distance);
	void UpdateWindStrength(float Distance);
	void SetEarlyWarning(bool bActive);

	void ApplyBandEffects(const TArray<TSubclassOf<UGameplayEffect>>& Effects, bool bAlwaysOnEffects, FCorvainGameplayEffectHandle& Handle);
	void RemoveBandEffects(bool bAlwaysOnEffects, FCorvainGameplayEffectHandle& Handle);
	float FrameDelta() const;
	// A machine without authority asks the host, through its server relay, to do the same.
	void SendRemoteApply(const TArray<TSubclassOf<UGameplayEffect>>& Effects, bool bAlwaysOnEffects);
	void SendRemoteRemove(bool bAlwaysOnEffects);

	bool bInitialized = false;
	TArray<int32> CachedLoadedRooms;
	TArray<FVector> DoorLocations;
	FCorvainGameplayEffectHandle BoundaryEffectHandle;
	FCorvainGameplayEffectHandle AlwaysOnEffectHandle;
	int32 CurrentBoundaryIndex = -1;
	float TimeOutOfBounds = 0.f;
	bool bBoundaryEffectsApplied = false;
	FVector LastPlayerLocation = FVector::ZeroVector;
	int32 MovementDirection = 0;
	FCorvainGameplayEffectHandle RemoteBoundaryEffectHandle;
	FCorvainGameplayEffectHandle RemoteAlwaysOnEffectHandle;

	// GetNClosestBounds' answer, kept to spare the tick an allocation.
	TArray<TPair<USplineComponent*, float>> ClosestBounds;
	// The tenth of the wind strength last reported in the log.
	int32 LoggedWindTenth = 0;
};
