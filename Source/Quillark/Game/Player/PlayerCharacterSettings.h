#pragma once

// The co-op revive's settings and the record of who revives whom, held by the player character.

#include "CoreMinimal.h"
#include "Game/Player/PlayerCharacterTypes.h"
#include "PlayerCharacterSettings.generated.h"

class APlayerCharacter;
class APlayerCharacterReviveInteractor;
class UGameplayEffect;

// What downing and reviving apply, and the interactor a downed character offers its partner.
USTRUCT()
struct QUILLARK_API FPlayerReviveSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Revive") TArray<TSubclassOf<UGameplayEffect>> DownedGameplayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "Revive") TArray<TSubclassOf<UGameplayEffect>> RevivingAllyGameplayEffects;
	UPROPERTY(EditAnywhere, Category = "Revive") float InvulnerabilityTimeAfterRevive = 3.f;
	UPROPERTY(EditAnywhere, Category = "Revive") TSubclassOf<APlayerCharacterReviveInteractor> ReviveInteractorClass;
};

// Who revives whom, and how far along: this character reviving its partner, or being revived.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerReviveStatus
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Revive") float ReviveProgress = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") float ReviveProgressRate = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") bool bIsRevivingCharacter = false;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") APlayerCharacter* CharacterToRevive = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") bool bIsBeingRevived = false;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") APlayerCharacter* BeingRevivedByCharacter = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Revive") APlayerCharacterReviveInteractor* ReviveInteractor = nullptr;
};
