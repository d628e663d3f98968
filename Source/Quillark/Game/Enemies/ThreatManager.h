#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Game/Enemies/ThreatTypes.h"
#include "Math/Matrix.h"
#include "Templates/SharedPointer.h"
#include "WorldCollision.h"
#include <atomic>
#include "ThreatManager.generated.h"

class ABeamManager;
class ABulletManager;
class ADamageShapeManager;
class APawn;
class APlayerController;
class UBeamInstance;
struct FBulletInstance;

/**
 * Tells the local player from which directions danger comes: every frame it gathers the threats
 * reported to it, the enemy bullets on course, the beams and the damage shapes around the pawn of
 * player controller 0 and keeps, for each of 30 sectors of 12 degrees and for three kinds of
 * danger (general, melee, damage shapes), the strongest weight of the frame. It hands out the
 * table finished by the last processed frame while it fills the other. Bullets are checked for
 * obstacles by asynchronous sweeps read one frame later; while any sweep is out a frame processes
 * nothing, so the table handed out holds. One per world, on the game state; nothing of it is
 * replicated.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThreatManager : public UActorComponent
{
	GENERATED_BODY()

public:
	static constexpr int32 NumBands = 3;
	// Reports kept for one processed frame at most; more are dropped with one warning.
	static constexpr int32 MaxThreats = 1024;
	// Distances and lengths at or below this count as zero.
	static constexpr float Epsilon = 1e-8f;

	UThreatManager();

	// The game state's threat manager, or null.
	UFUNCTION(BlueprintPure, Category = "Threat", meta = (WorldContext = "WorldContextObject"))
	static UThreatManager* Get(const UObject* WorldContextObject);

	// Records one threat for the next processed frame: not while there is no local pawn, not when
	// on-screen threats are ignored and the place is on screen, not when aimed at another pawn.
	UFUNCTION(BlueprintCallable, Category = "Threat")
	void AddThreat(UObject* InOwner, EThreatType InType, FVector InWorldLocation, FVector InWorldVelocity, EThreatLevel InThreatLevel, UObject* InTarget);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	int32 GetNumStep() const { return NumSteps; }
	// Radians.
	float GetAngleStep() const { return AngleStep; }
	// NumBands groups of GetNumStep() levels, as the last processed frame finished them; not to be
	// kept across frames.
	const TArray<float>& GetThreatLevels() const { return LevelBuffers[1 - WriteIndex]; }

	int32 GetNumPendingThreats() const { return ThreatList.Num(); }
	int32 GetNumRunningSweeps() const { return RunningSweeps.load(); }
	// Bullets waiting for the next processed frame, and how many of them have a sweep out.
	int32 GetNumPendingBullets() const { return PendingBullets.Num(); }

	// Seconds of a bullet's flight looked ahead.
	UPROPERTY(EditAnywhere, Category = "Threat")
	float WarningTime = 1.5f;
	// Threats whose place is inside the player's view are not shown.
	UPROPERTY(EditAnywhere, Category = "Threat")
	bool bIgnoreOnScreenThreat = true;
	UPROPERTY(EditAnywhere, Category = "Threat")
	bool bCheckBulletObstacles = true;
	// Inner distance of the fall-off of reported threats and beams; the least distance a
	// bullet's path must pass within.
	UPROPERTY(EditAnywhere, Category = "Threat")
	float MinDistance = 100.f;
	// Bullets farther away are skipped unless their shooter threatens already.
	UPROPERTY(EditAnywhere, Category = "Threat")
	float BulletMaxDistance = 1000.f;
	UPROPERTY(EditAnywhere, Category = "Threat")
	float BulletMaxProximityDistance = 300.f;
	// Outer distance of the fall-off of low ranged and damage-shape reports.
	UPROPERTY(EditAnywhere, Category = "Threat")
	float ThreatMaxDistance = 750.f;
	UPROPERTY(EditAnywhere, Category = "Threat")
	float BeamMaxDistance = 1000.f;
	UPROPERTY(EditAnywhere, Category = "Threat")
	float DamageShapesMaxDistance = 3000.f;
	UPROPERTY(EditAnywhere, Category = "Threat")
	float DamageShapesMinDistance = 200.f;
	// Channel of the bullets' obstacle sweeps.
	UPROPERTY(EditAnywhere, Category = "Threat")
	TEnumAsByte<ECollisionChannel> TraceChannel = ECC_GameTraceChannel6;
	// EDamageTarget bits a bullet or beam must share to count.
	UPROPERTY(EditAnywhere, Category = "Threat", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 AcceptedDamageTarget = 1;

protected:
	// The frame's trackers, between the reset of the table being filled and the fading.
	virtual void TrackThreats(float DeltaTime);
	// The frame's weight for one entry of the table being filled: the stronger one stays.
	void WriteLevel(int32 Entry, float Weight);
	// The sector of the pawn's surroundings that Point lies in.
	int32 SectorOf(const FVector& PawnLocation, const FVector& Point) const;
	// The local pawn while it and its controller live, else null.
	APawn* GetLocalPawn() const;

	// Sectors fixed at begin of play whatever is set here.
	UPROPERTY(EditDefaultsOnly, Category = "Threat")
	int32 NumSteps = 30;
	// Above 0: a sector keeps its last weight this long after its last threat, then fades.
	UPROPERTY(EditDefaultsOnly, Category = "Threat")
	float DataFadeOutDelay = 0.f;

	UPROPERTY(Transient)
	float AngleStep = 0.f;
	UPROPERTY(Transient)
	APlayerController* CachedPlayerController = nullptr;

private:
	using FBulletRef = TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>;

	struct FPendingBullet
	{
		FBulletRef Bullet;
		// Empty when no sweep was started.
		FTraceHandle Sweep;
	};

	// Looks up the managers that are gone, only when the registry changed since the last look: a
	// world without one is not searched every frame.
	void RefreshManagers();
	void DoThreatDataTracking(float DeltaTime);
	void DoBeamTracking(float DeltaTime);
	void DoBulletTracking(float DeltaTime);
	void DoDamageShapeTracking(float DeltaTime);
	void TrackBeam(const UBeamInstance& Beam, const FVector& PawnLocation);
	void ReadPendingBullets(const APawn& Pawn);
	void StartBulletSweeps(const FVector& PawnLocation);
	void TraceDone(const FTraceHandle& Handle, FTraceDatum& Data);
	// How far a bullet is looked ahead: its flight in WarningTime, never past its end, five times
	// that for a shooter that already threatens.
	float LookAhead(const FBulletInstance& Bullet, bool bTrackedShooter) const;
	void AddSource(const UObject* Source);
	bool IsOnScreen(const FVector& Location) const;
	void HoldOrFadeStaleLevels(float DeltaTime);

	UPROPERTY(Transient)
	TArray<FThreatData> ThreatList;

	TArray<float> LevelBuffers[2];
	TArray<float> LastUpdateTimes;
	int32 WriteIndex = 0;
	// Sources seen in the frame being processed, and those of the last processed frame joined by
	// this one's.
	TSet<const UObject*> SeenSources;
	TSet<const UObject*> TrackedSources;
	TWeakObjectPtr<ABulletManager> BulletManager;
	TWeakObjectPtr<ABeamManager> BeamManager;
	TWeakObjectPtr<ADamageShapeManager> DamageShapeManager;
	uint32 ManagersVersion = 0;
	bool bManagersLookedUp = false;
	TArray<FPendingBullet> PendingBullets;
	TArray<FPendingBullet> NewPendingBullets;
	FTraceDelegate TraceDoneDelegate;
	FTraceDatum SweepResult;
	FMatrix ViewProjection;
	std::atomic<int32> RunningSweeps{0};
	// Sweeps started before this generation (an earlier play) are not counted down.
	uint32 SweepGeneration = 0;
	bool bWarnedFullList = false;
};
