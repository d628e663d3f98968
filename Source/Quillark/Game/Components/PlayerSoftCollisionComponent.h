#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "PlayerSoftCollisionComponent.generated.h"

/*
 * The player's soft collision: each push is split between the player and the other character by
 * the other's category (SoftCollisionSettings), a player walking into the other is carried
 * forward past it, and the force the player takes is smoothed: it eases towards each frame's
 * target at ForceSmoothingIn while pushed and fades at ForceSmoothingOut after contact ends.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerSoftCollisionComponent : public UCharacterSoftCollisionComponent
{
	GENERATED_BODY()

public:
	UPlayerSoftCollisionComponent();
	explicit UPlayerSoftCollisionComponent(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintCallable, Category = "SoftCollision")
	void SetImmovable(bool bInImmovable) { bImmovable = bInImmovable; }

	UFUNCTION(BlueprintCallable, Category = "SoftCollision")
	void UpdateSoftCollisionSettings(FPlayerSoftCollisionSettings InSoftCollisionSettings) { SoftCollisionSettings = InSoftCollisionSettings; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	FPlayerSoftCollisionSettings SoftCollisionSettings;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	FVector TargetForce = FVector::ZeroVector;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	FVector CurrentForce = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float ForceSmoothingIn = 16.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float ForceSmoothingOut = 8.f;

	UPROPERTY(Transient)
	bool bImmovable = false;

	// Public for the soft-collision tick; tests drive them directly.
	virtual void HandleSoftCollision(const FSoftCollisionInstance& Instance, float DeltaTime) override;
	virtual void PostHandleSoftCollision(float DeltaTime) override;

private:
	void InitPlayerSoftCollisionDefaults();
	const FSoftCollisionResponseData& GetResponseFor(const USoftCollisionComponent* Other) const;
	FVector GetMovementAssistDirection(const FVector& DepenetrationDir) const;
};
