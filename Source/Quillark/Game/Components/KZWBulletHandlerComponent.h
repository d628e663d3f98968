#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "KZWBulletHandlerComponent.generated.h"

class FKZWParticleEventStream;

// Where a bullet effect's location is kept: in the world, as an offset from the owner that does
// not turn with it, or as an offset in the owner's own frame.
UENUM(BlueprintType)
enum class EBulletHandlerSpace : uint8
{
	World = 0,
	ParentLocation = 1,
	ParentLocationRotation = 2,
};

/**
 * Bullet-like particle effects that their actor moves itself instead of real bullets: each is a
 * tracked particle of the world's particle stream, held under a small index handed out in rising
 * order (from 0 again once none is held), and every tick each gets its place, colour, radius and
 * fixed parameters. Game thread only.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UKZWBulletHandlerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UKZWBulletHandlerComponent();

	// The new effect's index, or -1 when the particle could not be had.
	UFUNCTION(BlueprintCallable, Category = "Bullet Handler")
	int32 SpawnPfx(FVector SpawnLocation, EBulletHandlerSpace BulletSpace);
	UFUNCTION(BlueprintCallable, Category = "Bullet Handler")
	int32 SpawnPfxEffect(FName InEffectName, FVector SpawnLocation, EBulletHandlerSpace BulletSpace, FLinearColor OverrideBulletColor);
	// A location in the effect's space, except that in the owner's frame it is read as an offset
	// in world orientation. Nothing for an index not held.
	UFUNCTION(BlueprintCallable, Category = "Bullet Handler")
	void UpdatePfxLocation(int32 Index, FVector NewLocation);
	// The zero vector for an index not held.
	UFUNCTION(BlueprintPure, Category = "Bullet Handler")
	FVector GetPfxWorldLocation(int32 Index) const;
	UFUNCTION(BlueprintCallable, Category = "Bullet Handler")
	void RemovePfx(int32 Index);
	UFUNCTION(BlueprintCallable, Category = "Bullet Handler")
	void RemoveAllPfx();
	UFUNCTION(BlueprintPure, Category = "Bullet Handler")
	bool ContainsPfxIndex(int32 Index) const { return Bullets.Contains(Index); }
	UFUNCTION(BlueprintPure, Category = "Bullet Handler")
	int32 GetPfxCount() const { return Bullets.Num(); }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	uint32 GetPfxHandle(int32 Index) const;
	int32 GetRandomSeed() const { return RandomSeed; }

	UPROPERTY(EditDefaultsOnly, Category = "Bullet Handler")
	FName EffectName;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Handler")
	FLinearColor BulletColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Handler")
	float BulletRadius = 50.f;

private:
	struct FBulletData
	{
		FVector Location = FVector::ZeroVector;
		uint32 Handle = 0;
		EBulletHandlerSpace Space = EBulletHandlerSpace::World;
		// Until the first update has been sent.
		bool bInit = true;
		FLinearColor Color = FLinearColor(0.f, 0.f, 0.f, 0.f);
	};

	int32 Spawn(FName Name, const FVector& Location, EBulletHandlerSpace Space, const FLinearColor& Color);
	FVector WorldLocationOf(const FBulletData& Bullet) const;
	FTransform OwnerTransform() const;
	void Update(FKZWParticleEventStream& Stream, FBulletData& Bullet) const;
	void FreeAll(FKZWParticleEventStream& Stream);

	TMap<int32, FBulletData> Bullets;
	int32 NextIndex = 0;
	int32 RandomSeed = 0;
};
