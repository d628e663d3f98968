#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "InputCoreTypes.h"
#include "PhotoModeActor.generated.h"

class ACorvainCharacter;
class APhotoModeBlockerActor;
class APlayerCharacter;
class APlayerWeapon;
class UCameraComponent;
class UCorvainSaveGame;
class UInputComponent;
class URuntimePlayerRoomKillZ;
class USphereComponent;
enum class EUINavigation : uint8;

/*
 * The free camera of photo mode. Content spawns it when photo mode opens and destroys it when it
 * closes: begin play takes over player controller 0's view and input, end play hands back exactly
 * what begin play took. The camera flies round the spot photo mode opened at, held within a leash
 * of the player, above the room's kill height and in front of generated walls; blockers built one
 * character a frame keep its sphere out of characters. It ticks while the game is paused.
 */
UCLASS(Blueprintable)
class QUILLARK_API APhotoModeActor : public AActor
{
	GENERATED_BODY()

public:
	APhotoModeActor();

	static const FName TurnRateName;
	static const FName LookUpRateName;
	static const FName MoveForwardName;
	static const FName MoveRightName;
	static const FName AscendAxisName;
	static const FName DescendAxisName;
	static const FName MouseRotateName;
	static const FName MouseXName;
	static const FName MouseYName;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	UCameraComponent* GetCameraComponent() const { return CameraComponent; }
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	USphereComponent* GetSphereComponent() const { return SphereComponent; }
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	UInputComponent* GetInputComponent() const { return InputComponent; }

	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetNewSpeedValues(float MovementSpeed, float TurningSpeed, float RollingSpeed);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetRollValue(float NewRollValue);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetCameraProjectionMode(bool PerspectiveEnabled);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void UpdateCameraSettings();
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetPlayerModelEnabled(bool Enabled);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual bool IsPlayerModelEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetMainWeaponModelEnabled(bool Enabled);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual bool IsMainWeaponModelEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetMeleeWeaponModelEnabled(bool Enabled);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual bool IsMeleeWeaponModelEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetThreatIndicatorHidden(bool Hidden);
	// Kept for content that still calls it: it does nothing.
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetModelVisibilities_Test(bool Visible) {}

	UFUNCTION()
	void KillZChanged(float NewKillZ) { KillZ = NewKillZ; }

	UFUNCTION()
	virtual void HandleTurnRateAxis(float Value);
	UFUNCTION()
	virtual void HandleLookUpRateAxis(float Value);
	UFUNCTION()
	virtual void HandleMouseXAxis(float Value);
	UFUNCTION()
	virtual void HandleMouseYAxis(float Value);
	UFUNCTION()
	virtual void HandleMoveForwardAxis(float Value) { MoveInput.Y = Value; }
	UFUNCTION()
	virtual void HandleMoveRightAxis(float Value) { MoveInput.X = Value; }
	UFUNCTION()
	virtual void HandleAscendAxis(float Value) { AscendInput = Value; }
	UFUNCTION()
	virtual void HandleDescendAxis(float Value) { DescendInput = Value; }
	UFUNCTION()
	virtual void OnMouseRotatePressed() { bMouseRotateHeld = true; }
	UFUNCTION()
	virtual void OnMouseRotateReleased() { bMouseRotateHeld = false; }

	// The three tests every location the camera moves to passes: within the leash of the anchor,
	// not below the kill height while the anchor is above it, not behind generated walls.
	bool IsLocationPermitted(const FVector& Location) const;
	// A world-static line from the location to the anchor meets a live generated-geometry actor;
	// other geometry does not count.
	bool IsLocationBehindStaticGeometry(const FVector& Location) const;

	// Builds the head of the queue's blockers when it is a live character: one character a frame.
	void ProcessCharacterCollisionQueue(float DeltaTime);
	void QueueCharacterCollisions();
	void DestroyCharacterCollisions();

	const FVector& GetAnchorLocation() const { return AnchorLocation; }
	float GetKillZ() const { return KillZ; }
	float GetVerticalDirection() const { return VerticalDirection; }
	float GetYawDirection() const { return YawDirection; }
	float GetPitchDirection() const { return PitchDirection; }
	const FVector2D& GetRotationInput() const { return RotationInput; }
	bool IsRolling() const { return bRolling; }
	int32 GetQueuedCharacterCount() const { return CharacterCollisionQueue.Num(); }
	int32 GetSpawnedBlockerCount() const { return SpawnedBlockers.Num(); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float LeashDistance = 9001.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float MoveSpeed = 100.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float TurnSpeed = 100.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bBlockOtherInput = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float OrthographicModeWidth = 2000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float RollSpeed = 5.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool WasShouldPerformFullTickWhenPausedEnabledOnLocalPlayerController = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 DepthOfFieldIntensity = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldDistance = 250.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 FieldOfView = 50;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 VignetteIntensity = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldIntensity_Remap_FromStart = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldIntensity_Remap_FromEnd = 10.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldIntensity_Remap_ToStart = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldIntensity_Remap_ToEnd = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldIntensity_LerpA = 4.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DepthOfFieldIntensity_LerpB = 0.1f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float VignetteIntensity_Remap_FromStart = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float VignetteIntensity_Remap_FromEnd = 10.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float VignetteIntensity_Remap_ToStart = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float VignetteIntensity_Remap_ToEnd = 2.f;
	UPROPERTY(Transient, EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	URuntimePlayerRoomKillZ* CachedKillZComponent = nullptr;
	UPROPERTY(Transient, EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	UWorld* CachedWorld = nullptr;
	UPROPERTY(Transient, EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	AActor* CachedPlayerActor = nullptr;

protected:
	UFUNCTION()
	virtual void SaveGameModified(UCorvainSaveGame* SaveGame);

	void SetupPhotomodeInputComponent(UInputComponent* Input);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "PhotoMode")
	USphereComponent* SphereComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "PhotoMode")
	UCameraComponent* CameraComponent = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "PhotoMode")
	AActor* PreviousViewTarget = nullptr;

private:
	// What begin play took over, so that end play hands back only that.
	enum class ETaken : uint8
	{
		None = 0,
		SaveGameBinding = 1 << 0,
		InputAndView = 1 << 1,
		Visibilities = 1 << 2,
		NavigationRules = 1 << 3,
	};
	bool HasTaken(ETaken Step) const { return (Taken & static_cast<uint8>(Step)) != 0; }
	void MarkTaken(ETaken Step) { Taken |= static_cast<uint8>(Step); }

	void TakeSaveGameSettings();
	void TakeInputAndView();
	void PlaceAtStart();
	void TakeKillZ();
	void TakeNavigationRules();
	void HandBackInputAndView();
	void TickTranslation(float DeltaSeconds);
	void MoveTo(const FVector& Delta);
	void TickRotation(float DeltaSeconds);
	void TickRoll(float DeltaSeconds);
	void PickInputSigns(const UCorvainSaveGame& SaveGame);
	APlayerCharacter* GetLocalPlayerCharacter() const;
	APlayerWeapon* GetPlayerWeapon(int32 Slot) const;

	UPROPERTY(Transient)
	UCorvainSaveGame* CachedSaveGame = nullptr;
	FVector AnchorLocation = FVector::ZeroVector;
	float KillZ = -2097152.f;
	TArray<TWeakObjectPtr<APhotoModeBlockerActor>> SpawnedBlockers;
	TArray<TWeakObjectPtr<ACorvainCharacter>> CharacterCollisionQueue;
	FVector MoveInput = FVector::ZeroVector;
	// X the pitch rate, Y the yaw rate.
	FVector2D RotationInput = FVector2D::ZeroVector;
	float MoveDeadzone = 0.15f;
	float LookDeadzone = 0.15f;
	float YawDirection = 1.f;
	float PitchDirection = 1.f;
	float GamepadXDirection = 1.f;
	float GamepadYDirection = 1.f;
	float MouseXDirection = 1.f;
	float MouseYDirection = 1.f;
	float AscendInput = 0.f;
	float DescendInput = 0.f;
	float VerticalDirection = 1.f;
	FRotator TargetRotation = FRotator::ZeroRotator;
	bool bRolling = false;
	bool bPlayerModelWasHidden = false;
	bool bMainWeaponWasHidden = false;
	bool bMeleeWeaponWasHidden = false;
	bool bMouseRotateHeld = false;
	uint8 Taken = 0;
	TMap<FKey, EUINavigation> SavedNavigationKeyRules;
};
