#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Math/NumericLimits.h"
#include "UObject/WeakObjectPtr.h"
#include "WaveGenBlock.generated.h"

class AGridVolume;

UENUM(BlueprintType)
enum class EGridMirroring : uint8
{
	NotMirrored = 0,
	Mirrored = 1,
	BlockIsSymmetric = 2,
};

UENUM(BlueprintType)
enum class EGridRotation : uint8
{
	DEG_0 = 0,
	DEG_90 = 1,
	DEG_180 = 2,
	DEG_270 = 3,
	BlockIsSymmetric = 4,
};

/**
 * Makes its actor a block of the wave-function-collapse tool: a block type id with mirrorings
 * and a rotation about Z (its identity), snapped to the centre of the grid cell it stands in once
 * it has stood still for 0.3 s. Its tool operations copy a block over every other block of the
 * same identity (B_BlockSync) or a peer back over it (A_BlockRevert).
 */
UCLASS(ClassGroup = (LevelGen), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UWaveGenBlock : public USceneComponent
{
	GENERATED_BODY()

public:
	UWaveGenBlock();

	// How long a block stands still before it snaps to its cell.
	static constexpr float SettleSeconds = 0.3f;

	// The block type; -1 until its first tick gives it the smallest id no block of its world has.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	int32 Id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	EGridMirroring GridMirroringX = EGridMirroring::NotMirrored;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	EGridMirroring GridMirroringY = EGridMirroring::NotMirrored;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	EGridRotation GridRotationZ = EGridRotation::DEG_0;

	// The volume that spawned this block and lists it among its spawned actors.
	TWeakObjectPtr<AGridVolume> OwnerGridVolume;

	// How many peers a prepared sync holds, for display.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "WaveGen")
	int32 TypeSyncPeers = 0;

	// Identity only: id, both mirrorings and the rotation.
	bool operator==(const UWaveGenBlock& Other) const;

	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void A_BlockRevert();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void B_BlockSync();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void C_PrepareTypeSync();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void D_CancelTypeSync();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void SelectPeerBlocks() {}

	// Moves the actor so this block sits at the centre of its cell, mirrored and turned.
	void snapToGrid();
	// Moves the actor so this component ends up at World.
	void snapToTransform(const FTransform& World);
	void setGridVolumeAndCell(AGridVolume* Volume, const FIntVector& Cell);
	void assignState(const UWaveGenBlock& Other);

	AGridVolume* GetEnclosingGridVolume() const { return EnclosingGridVolume; }
	const FIntVector& GetCurrentCell() const { return CurrentCell; }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	UPROPERTY()
	AGridVolume* EnclosingGridVolume = nullptr;

	UPROPERTY()
	FIntVector CurrentCell = FIntVector(-1, -1, -1);

	void tryLockToGridVolumeAndCell();
	int32 generateUnusedId() const;
	// Spawns a copy of Template's class over Target: it takes the target's grid lock and its
	// volume's bookkeeping, then the target is destroyed. Both must be block actors.
	void replaceBlock(AActor* Template, AActor* Target);
	void syncOp(TFunctionRef<void(AActor* Self, const TArray<AActor*>& Peers)> Operation);
	void buildSyncPeerList();
	void clearSyncPeerList();

private:
	float TimeSinceLastMove = 0.f;
	bool bMovedSinceLastLock = false;
	FVector LastWorldLocation = FVector(MAX_flt);
	TArray<TWeakObjectPtr<AActor>> SyncPeers;
};
