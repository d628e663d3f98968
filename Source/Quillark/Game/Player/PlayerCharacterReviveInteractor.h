#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerCharacterReviveInteractor.generated.h"

class AController;
class APlayerCharacter;

// What the partner uses to revive a downed player character: it rides on the character on the
// machines where the character is someone else's, and is active only while the character is down.
UCLASS(Blueprintable)
class QUILLARK_API APlayerCharacterReviveInteractor : public AActor
{
	GENERATED_BODY()

public:
	// Rides on Character (snapped to it, its own scale kept) and ends with it.
	void SetPlayerCharacter(APlayerCharacter* Character);
	// Shown and usable, or hidden and idle.
	void SetActive(bool bActive);
	bool IsActive() const { return bIsActive; }
	APlayerCharacter* GetPlayerCharacter() const { return PlayerCharacter; }

	// The partner behind InteractingController uses the interactor.
	UFUNCTION(BlueprintCallable, Category = "Revive")
	void Interact(AController* InteractingController);

private:
	UFUNCTION()
	void HandleCharacterEndPlay(AActor* Actor, EEndPlayReason::Type EndPlayReason);

	UPROPERTY(Transient)
	APlayerCharacter* PlayerCharacter = nullptr;

	bool bIsActive = false;
};
