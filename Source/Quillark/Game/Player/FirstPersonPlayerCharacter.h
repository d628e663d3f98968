#pragma once

#include "CoreMinimal.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "FirstPersonPlayerCharacter.generated.h"

class ACorvainPlayerController;
class USkeletalMeshComponent;

/*
 * The pawn a player steers through first-person sequences (the house scenes). The controller
 * spawns it, moves the player into it and later hands back to the third-person character. While
 * possessed it narrows the camera's pitch and switches on the camera's first-person modifier and
 * the particle system's first-person mode; leaving it restores both. Its movement lock is
 * counted; on the host it activates the rooms it walks into.
 */
UCLASS(Blueprintable)
class QUILLARK_API AFirstPersonPlayerCharacter : public ABasePlayerCharacter
{
	GENERATED_BODY()

public:
	AFirstPersonPlayerCharacter();
	explicit AFirstPersonPlayerCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void OnPossessed() override;
	virtual void OnUnPossessed() override;
	virtual void HUDMenuOpened(UClass* MenuClass) override;

	// Idempotent: the camera tag, the visibility, the particle mode and the Blueprint event once.
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void ActivateFirstPerson();
	// Undoes the activation; the visibility is left as it is.
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void DeactivateFirstPerson();
	// Hands back to the third-person pawn, which it returns; this pawn is destroyed.
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	APawn* DestroyAndReturnToPreviousCharacter();

	// Counted locks of the movement: each false needs its true before the character moves again.
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void SetMovementEnabledCounted(bool bEnabled);
	// No lock is held and the controller, if any, takes move input.
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool IsMovementEnabled() const;
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool IsLookEnabled() const;
	// False while the controller's menus hold the player's input.
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool IsInteractEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void SetMeshCastHiddenShadow(USkeletalMeshComponent* SkeletalMeshComp, bool bNewCastHiddenShadow);
	// The particle system's first-person mode is on while any requester (by name) holds it.
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void SetKZWFirstPersonModeActive(bool bNewActive, FName Tag);
	// "Corvain.ToggleFirstPersonDLCSuit".
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool GetFirstPersonDLCSuitToggle() const;

	// The controller spawns and possesses its configured first-person pawn; the transform and
	// the class only gate the call. Null for a class that is no first-person character.
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	static AFirstPersonPlayerCharacter* SpawnAndPossessFirstPersonPlayerCharacter(ACorvainPlayerController* OwnerController, const FTransform& SpawnTransform,
		TSubclassOf<AFirstPersonPlayerCharacter> CharacterClass);

	// Content shows or hides the pawn's meshes.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "FirstPerson")
	void SetVisibility(bool bNewVisible);
	virtual void SetVisibility_Implementation(bool bNewVisible) {}

	UFUNCTION(BlueprintImplementableEvent, Category = "FirstPerson") void BP_ActivateFirstPerson();
	UFUNCTION(BlueprintImplementableEvent, Category = "FirstPerson") void BP_DeactivateFirstPerson();
	UFUNCTION(BlueprintImplementableEvent, Category = "FirstPerson") void BP_HUDMenuOpened();
	UFUNCTION(BlueprintImplementableEvent, Category = "FirstPerson") void UnlockTrophy(FName TrophyName, float Progress);

	bool IsFirstPersonActive() const { return bFirstPersonActive; }
	int32 GetRoomIndex() const { return MyCurrentRoomIndex; }

	UPROPERTY(EditDefaultsOnly, Category = "FirstPerson")
	float CameraPitchMin = -60.f;
	UPROPERTY(EditDefaultsOnly, Category = "FirstPerson")
	float CameraPitchMax = 60.f;

protected:
	UPROPERTY()
	int32 MyCurrentRoomIndex = -1;

private:
	// Host: the room of the pawn's place, activated when it changes.
	void UpdateRoom();

	bool bFirstPersonActive = false;
	int32 MovementLockCount = 0;
	// The camera's limits before possession narrowed its pitch (its yaw is kept as it was, and
	// restored with the pitch in case anything changed it while this pawn was possessed).
	bool bCameraLimitsSaved = false;
	float SavedViewPitchMin = 0.f;
	float SavedViewPitchMax = 0.f;
	float SavedViewYawMin = 0.f;
	float SavedViewYawMax = 0.f;
	TSet<FName> FirstPersonModeRequesters;
};
