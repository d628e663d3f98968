#pragma once

#include "CoreMinimal.h"
#include "GameplayAbilityGrant.h"
#include "GameplayPrediction.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"
#include "GameplayAbilityTypes.generated.h"

class AActor;
class APlayerController;
class UAbilitySystemComponent;
class UEnum;
class UGameplayAbility;

// Where an ability may run. LocalOnly runs only on the machine that controls the avatar;
// ServerInitiated runs on the server first, then on the owning client.
UENUM(BlueprintType)
namespace EGameplayAbilityNetExecutionPolicy
{
	enum Type
	{
		LocalPredicted,
		LocalOnly,
		ServerInitiated,
		ServerOnly,
	};
}

// InstancedPerActor: each machine makes one instance when the ability is given and keeps it.
// NonInstanced: the class default object runs, so the ability must keep no state of its own.
UENUM(BlueprintType)
namespace EGameplayAbilityInstancingPolicy
{
	enum Type
	{
		NonInstanced,
		InstancedPerActor,
		InstancedPerExecution,
	};
}

UENUM(BlueprintType)
namespace EGameplayAbilityReplicationPolicy
{
	enum Type
	{
		ReplicateNo,
		ReplicateYes,
	};
}

UENUM(BlueprintType)
namespace EGameplayAbilityActivationMode
{
	enum Type
	{
		Authority,
		NonAuthority,
		Predicting,
		Confirmed,
		Rejected,
	};
}

// The actors an ability works on: the owner (usually the component's owner) and the avatar (the
// body in the world), with the player controller when there is one.
struct GAMEPLAYABILITIES_API FGameplayAbilityActorInfo
{
	virtual ~FGameplayAbilityActorInfo() = default;

	// Fills the info from the two actors; the controller is the avatar's (or the owner's).
	virtual void InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent);
	virtual void ClearActorInfo();

	// A player controller of this machine, else a pawn this machine controls; without either,
	// the authority counts as controlling (an actor nobody possesses).
	bool IsLocallyControlled() const;
	bool IsNetAuthority() const;

	TWeakObjectPtr<AActor> OwnerActor;
	TWeakObjectPtr<AActor> AvatarActor;
	TWeakObjectPtr<APlayerController> PlayerController;
	TWeakObjectPtr<UAbilitySystemComponent> AbilitySystemComponent;
};

// How one activation runs on this machine and the prediction key it carries.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilityActivationInfo
{
	GENERATED_BODY()

	FGameplayAbilityActivationInfo() = default;
	explicit FGameplayAbilityActivationInfo(EGameplayAbilityActivationMode::Type InMode) : ActivationMode(InMode) {}

	const FPredictionKey& GetActivationPredictionKey() const { return PredictionKeyWhenActivated; }

	UPROPERTY(BlueprintReadOnly, Category = "ActorInfo")
	TEnumAsByte<EGameplayAbilityActivationMode::Type> ActivationMode = EGameplayAbilityActivationMode::Authority;

	UPROPERTY()
	FPredictionKey PredictionKeyWhenActivated;
};

// What BindAbilityActivationToInputComponent binds: the actions that confirm and cancel, the enum
// (by name) whose enumerators name the actions of the ability inputs, and the input ids that
// confirm and cancel instead of pressing abilities (-1: none).
struct GAMEPLAYABILITIES_API FGameplayAbilityInputBinds
{
	FGameplayAbilityInputBinds(FString InConfirmTargetCommand, FString InCancelTargetCommand, FString InEnumName, int32 InConfirmTargetInputID = INDEX_NONE,
		int32 InCancelTargetInputID = INDEX_NONE)
		: ConfirmTargetCommand(MoveTemp(InConfirmTargetCommand)), CancelTargetCommand(MoveTemp(InCancelTargetCommand)), EnumName(MoveTemp(InEnumName)),
		  ConfirmTargetInputID(InConfirmTargetInputID), CancelTargetInputID(InCancelTargetInputID)
	{
	}

	// The reflected enum of that name; null when there is none.
	UEnum* GetBindEnum() const;

	FString ConfirmTargetCommand;
	FString CancelTargetCommand;
	FString EnumName;
	int32 ConfirmTargetInputID = INDEX_NONE;
	int32 CancelTargetInputID = INDEX_NONE;
};

// What the component tells listeners when an ability ends.
struct FAbilityEndedData
{
	UGameplayAbility* AbilityThatEnded = nullptr;
	FGameplayAbilitySpecHandle AbilitySpecHandle;
	bool bWasCancelled = false;
};
