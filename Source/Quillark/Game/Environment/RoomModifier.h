#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRNActor.h"
#include "RoomModifier.generated.h"

class APlayerCharacter;
class APlayerController;
class ARoomModifier;
class URoomTrackerComponent;
class UZRNCameraComponent;
class UZRNCameraManagerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FRoomModifierSignature, ARoomModifier*, RoomModifier, APlayerController*, PlayerController);

/**
 * Changes how its room feels to the local player while the player is inside: it announces entry
 * and exit (its components apply gameplay effects or hide the HUD) and, with bApplyCameraMods,
 * registers its camera component with the player's camera manager. The camera's weight follows
 * the player's distance from the door it came in by and the door it will leave by, so camera
 * changes fade at room borders, but not towards a neighbour whose modifier shares the camera
 * settings. Checked 30 times a second on a generated map; the room is found on the first check.
 */
UCLASS(Config = Engine)
class QUILLARK_API ARoomModifier : public AZRNActor
{
	GENERATED_BODY()

public:
	ARoomModifier();

	virtual void Tick(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void PoolEndPlay() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room Modifier")
	bool bCantBeActiveInCombat = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room Modifier")
	bool bApplyCameraMods = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room Modifier")
	float BlendEnterDistance = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room Modifier")
	float BlendExitDistance = 1000.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Room Modifier")
	UZRNCameraComponent* CameraComponent = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Room Modifier")
	FRoomModifierSignature OnEnterRoom;
	UPROPERTY(BlueprintAssignable, Category = "Room Modifier")
	FRoomModifierSignature OnExitRoom;

	UPROPERTY(Transient)
	int32 ModifierRoomIndex = -1;
	UPROPERTY(Transient)
	TArray<URoomTrackerComponent*> ActiveRoomTrackers;

	float GetCameraAlpha() const { return CameraAlpha; }
	UZRNCameraManagerComponent* GetRegisteredCameraManager() const { return CameraManager.Get(); }

private:
	// A door distance that takes part in the blend; none when it does not.
	struct FBlendDistances
	{
		TOptional<float> Enter;
		TOptional<float> Exit;
	};

	FBlendDistances UpdatePresence(APlayerController& Controller, APlayerCharacter& Pawn, URoomTrackerComponent& Tracker);
	void Enter(APlayerController& Controller, URoomTrackerComponent& Tracker);
	void Leave(APlayerController& Controller, URoomTrackerComponent& Tracker);
	bool IsInCombat(APlayerCharacter& Pawn) const;
	FBlendDistances AllowedDistances(const URoomTrackerComponent& Tracker) const;
	void ApplyBlend(const FBlendDistances& Distances);
	void ReleaseCamera();
	// The end of play and the pooled one: the camera goes and every listed player leaves.
	void CleanUp();

	UPROPERTY(VisibleAnywhere, Category = "Room Modifier")
	USceneComponent* Root = nullptr;

	TWeakObjectPtr<UZRNCameraManagerComponent> CameraManager;
	float CameraAlpha = 1.f;
};
