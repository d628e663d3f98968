#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"
#include "GameFramework/Actor.h"
#include "SocialChallengeFallenCorpse.generated.h"

class AController;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UPhysicsAsset;
class UPoseableMeshComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class USphereComponent;

/*
 * The body of another competitor of the daily challenge, lying where that player fell. It drops
 * as a ragdoll and, once every part has stayed slower than SettleSpeed for SettleTime, freezes
 * into a posed mesh with the physics off. Its prompt names the dead player, the day of death and
 * the score; until the player's name has resolved, the label is rebuilt every frame.
 */
UCLASS(Blueprintable)
class QUILLARK_API ASocialChallengeFallenCorpse : public AActor
{
	GENERATED_BODY()

public:
	ASocialChallengeFallenCorpse();

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;

	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);

	// The dead player's row; set before spawning finishes.
	void SetScore(const FSocialChallengeScore& InScore) { Score = InScore; }
	const FSocialChallengeScore& GetScore() const { return Score; }
	bool IsSettled() const { return bSettled; }
	bool IsNameResolved() const { return bNameResolved; }
	float GetRestTimer() const { return RestTimer; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	FText TextTitle;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	FText TextDescription;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Challenge")
	UPhysicsAsset* RagdollPhysicsAsset = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Components")
	USkeletalMeshComponent* MeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Components")
	UPoseableMeshComponent* AtRestMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Components")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Components")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Components")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Components")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(Transient)
	TArray<UPrimitiveComponent*> PrimitiveComponents;

	// Seconds every part must stay slow, and the speed (units/s) above which a part moves.
	static constexpr float SettleTime = 1.0f;
	static constexpr float SettleSpeed = 10.0f;

private:
	bool AnyPartMoving() const;
	void Settle();

	FSocialChallengeScore Score;
	float RestTimer = 0.f;
	bool bSettled = false;
	bool bNameResolved = false;
	bool bInteractRequested = false;
};
