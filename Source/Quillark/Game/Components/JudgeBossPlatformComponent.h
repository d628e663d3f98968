#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "JudgeBossPlatformComponent.generated.h"

class APlayerCharacter;
class UJudgeBossPlatformOscillationComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnJudgePlatformSignature, AActor*, Platform);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnJudgePlayerOnPlatformSignature, AActor*, Platform, APlayerCharacter*, Player);

// One active platform.
USTRUCT()
struct QUILLARK_API FJudgeBossPlatformData
{
	GENERATED_BODY()

	AActor* Platform = nullptr;
	UJudgeBossPlatformOscillationComponent* Oscillation = nullptr;
	// OnPlatformToHigh has fired for this activation.
	bool bReachedMaxZ = false;
	float PlayerOnPlatformAlpha = 0.f;
	float BoostAlpha = 0.f;
	float GeneralBoostAlpha = 0.f;
	bool bPlayerOnPlatform = false;
	bool bHookshotTarget = false;
	bool bDecorating = false;
	FIntVector GridIndex = FIntVector::ZeroValue;
};

// An area round a point of an actor where no platform may appear.
USTRUCT()
struct QUILLARK_API FJudgeBossOcclusionData
{
	GENERATED_BODY()

	UPROPERTY()
	AActor* Occluder = nullptr;
	FVector ActorSpaceOffset = FVector::ZeroVector;
	// Grid units.
	float Radius = 0.f;
};

/**
 * The Judge's third-phase platforms, on the boss arena. On the host it takes platforms from its
 * pool onto a square grid that follows the players (the grid's frame is this component's), lets
 * them rise, speeds up the one a player needs in front of it and those far below, slows the one a
 * player stands on, and tells content when a player lands on or leaves a platform, when a
 * platform comes or goes and when one has risen too high. Decorating platforms fill the whole
 * arena. Platforms move only through their oscillation components; the pool replicates.
 * Sections: pool, tick and speeds here, grid, players and spawning in ...Spawn.cpp.
 */
UCLASS(Config = Engine, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UJudgeBossPlatformComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	static const FIntVector InvalidGridIndex;

	UJudgeBossPlatformComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The first normal spawn is due at once.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void StartPlatformGeneration();
	// Active platforms stay where they are and keep rising.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void StopPlatformGeneration() { bGeneratePlatform = false; }
	// A platform needs an oscillation component to be moved: one without is refused.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void AddPlatformToPool(AActor* Actor);
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void ForceDeactivatePlatform(AActor* Actor);
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void SetPlayerHookshottingToPlatform(bool bHookshotting, AActor* Platform);
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void AddOccluder(AActor* Actor, FVector ActorSpaceOffset, float Radius);
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void ClearOccluders() { Occluders.Reset(); }
	// Forgets every platform without touching the actors.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Judge")
	void ClearPool();

	FVector WorldToGrid(const FVector& Point) const;
	FIntVector GetCell(const FVector& GridPoint) const;
	const TArray<FJudgeBossPlatformData>& GetActivePlatforms() const { return ActivePlatforms; }
	const TArray<AActor*>& GetPlatformsPool() const { return PlatformsPool; }
	// Whether a platform at grid-local Position would fall in an occluder's area.
	bool IsOccluded(const FVector& Position) const;
	// The cell in front of Player a platform should rise in, and whether it is still empty.
	FIntVector ChooseCellForPlayer(APlayerCharacter* Player, float PlayerZ, bool& bOutFree) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	FVector OffsetForNotActivePlatforms = FVector(0.f, 0.f, 400000.f);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	FIntVector MinAreaExtent = FIntVector(1, -5, 0);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	FIntVector MaxAreaExtent = FIntVector(26, 5, 0);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformsSpawnZ = -9000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformsMaxZ = 7000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformsGridSize = 2500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	bool bUsePlayersAsSpawnPivot = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	int32 MaxPlatforms = 25;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	FIntVector PlatformsSpawnMinExtent = FIntVector(-2, -2, 0);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	FIntVector PlatformsSpawnMaxExtent = FIntVector(2, 2, 0);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformsSpawnDelay = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformsSpawnDelayVariance = 0.1f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	int32 MaxDecoratingPlatforms = 35;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float DecoratingPlatformsSpawnDelay = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float DecoratingPlatformsSpawnDelayVariance = 0.1f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float StartPlatformsSpeed = 500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float EndPlatformsSpeed = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformSpeedBlendDistance = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformsPlayerSpeedMod = -0.2f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlayerOnPlatformAffectSpeed = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlayerOutPlatformAffectSpeed = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	TEnumAsByte<ECollisionChannel> PlatformSearchTraceChannel = ECC_GameTraceChannel8;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformShearchRadius = 50.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformShearchDistance = 10000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Judge")
	float PlatformStopWhenHookshottingMargin = 1000.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Judge")
	FVector GridOrigin = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Judge")
	FVector SpawnPivot = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Judge")
	TMap<APlayerCharacter*, AActor*> PlayersOnActor;
	UPROPERTY(BlueprintReadOnly, Category = "Judge")
	TMap<APlayerCharacter*, FIntVector> PlayerToGridIndexMap;

	UPROPERTY(BlueprintAssignable, Transient, Category = "Judge")
	FOnJudgePlatformSignature OnPlatformToHigh;
	UPROPERTY(BlueprintAssignable, Transient, Category = "Judge")
	FOnJudgePlatformSignature OnPlatformDeactivated;
	UPROPERTY(BlueprintAssignable, Transient, Category = "Judge")
	FOnJudgePlatformSignature OnPlatformActivated;
	UPROPERTY(BlueprintAssignable, Transient, Category = "Judge")
	FOnJudgePlayerOnPlatformSignature OnPlayerLanded;
	UPROPERTY(BlueprintAssignable, Transient, Category = "Judge")
	FOnJudgePlayerOnPlatformSignature OnPlayerLeft;

	UPROPERTY(Replicated)
	TArray<AActor*> PlatformsPool;
	UPROPERTY(Transient)
	TArray<FJudgeBossPlatformData> ActivePlatforms;
	UPROPERTY(Transient)
	float PlatformSpawnDelay = 0.f;
	UPROPERTY(Transient)
	float DecoratingPlatformSpawnDelay = 0.f;
	UPROPERTY(Transient)
	TMap<APlayerCharacter*, AActor*> PlayersOnPlatform;
	UPROPERTY(Transient)
	bool bGeneratePlatform = false;
	UPROPERTY(Transient)
	TArray<FJudgeBossOcclusionData> Occluders;

	// Spawns one platform from the pool at Cell, or at a random cell for InvalidGridIndex.
	void SpawnPlatform(bool bDecorating, FIntVector Cell);

private:
	void ReturnPlatformToPool(AActor* Platform);
	void UpdatePlatform(FJudgeBossPlatformData& Entry, float DeltaTime, const FIntVector& TargetCell, float PlayerZ);
	void UpdateBoosts(FJudgeBossPlatformData& Entry, float DeltaTime, bool bTarget, bool bGeneralBoost) const;
	float GetPlatformSpeed(const FJudgeBossPlatformData& Entry) const;
	void SpawnDue(float DeltaTime, int32 NumNormal, int32 NumDecorating, const FIntVector& TargetCell, bool bTargetCellFree);
	void DetectPlayersGround(const TMap<AActor*, int32>& EntryByPlatform);
	void DetectPlayerGround(APlayerCharacter* Player, const TMap<AActor*, int32>& EntryByPlatform, const TMap<APlayerCharacter*, AActor*>& Previous);
	FVector GetCellCentre(const FIntVector& Cell) const;
	float GetPlatformHeight(const AActor* Platform) const;
	bool HasActiveEntryAt(const FIntVector& Cell) const;
};
