#pragma once

#include "CoreMinimal.h"
#include "EffectContainer.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Templates/SubclassOf.h"
#include "CharacterStunTypes.generated.h"


// Where a character's stun bar stands.
UENUM(BlueprintType)
enum class ECharacterStunState : uint8
{
	None = 0,
	Stunned = 1,
	StunImmune = 2,
	// The bar is full; the stagger waits for the delaying objects to go.
	StunDelayed = 3,
};

// How hits fill and drain a character's stun bar and what a stagger plays.
USTRUCT(BlueprintType)
struct QUILLARK_API FCharacterStunSettings
{
	GENERATED_BODY()

	FCharacterStunSettings();

	// Bar gained per point of final damage.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	float StunDamageMultiplier = 0.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	float StunRecoverySpeed = 5.f;

	// Seconds after the last hit before the bar drains.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	float StunRecoveryCooldown = 0.2f;

	// Shortest stun once the stagger animation has ended.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	float MinTimeSpentStunned = 0.5f;

	// Stun immunity after a stun; 0 or less skips it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	float PostStunImmunityTime = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	FAnimationRequestDescriptor HitReactionAnimRequest;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	FAnimationRequestDescriptor NonBlockingHitReactionAnimRequest;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	bool bSendNonBlockingHitReactionWhenStunned = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	float NonBlockingHitReactionCooldown = 0.15f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Stun")
	TSubclassOf<AEffectContainer> StunEffectContainer;
};

// The stun state a machine keeps; the server's is the one that counts.
USTRUCT(BlueprintType)
struct QUILLARK_API FCharacterStunStatus
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	ECharacterStunState StunState = ECharacterStunState::None;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	float TimeSpentStunned = 0.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	float StunImmunityTime = 0.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	int32 MeleeHitsDuringStagger = 0;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	bool bStunAnimRequestRunning = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	bool bStunAnimRequestDelayed = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	bool bTriggeredStunAnimRequest = false;

	// The hit that filled the bar.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Stun")
	FCorvainDamageEvent StaggerDamageEvent;
};
