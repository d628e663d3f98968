#pragma once

#include "CoreMinimal.h"
#include "Game/Player/DownedState.h"
#include "Game/Weapons/WeaponTypes.h"
#include "PlayerCharacterTypes.generated.h"

class ASanityState;

class ASocialLobbyDevice;
class UDiscoverableComponent;

// How fast the player means to move on the ground, from the length of the movement input.
UENUM(BlueprintType)
enum class EGroundMovementType : uint8
{
	Idle = 0,
	Walking = 1,
	Jogging = 2,
	Running = 3,
};

// The raise of the selected gun: drawing it up, holding it aimed, lowering it.
UENUM(BlueprintType)
enum class EAimState : uint8
{
	NONE = 0,
	Drawing = 1,
	Aiming = 2,
	Holstering = 3,
};

// Where a player is to appear when it joins at a lobby device.
USTRUCT(BlueprintType)
struct QUILLARK_API FLobbyDeviceSpawnLocation
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	ASocialLobbyDevice* LobbyDevice = nullptr;

	// The name of the device's level.
	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	FString DeviceId;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	bool WillSpawn = false;
};

// A wall found beside the player; nothing fills the status's list yet.
USTRUCT(BlueprintType)
struct QUILLARK_API FWallDetectResult
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bValid = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector Location = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector Normal = FVector::ZeroVector;
};

// The player's condition of this frame, which animation and the HUD read.
USTRUCT(BlueprintType)
struct QUILLARK_API FCurrentPlayerStatus
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector Velocity = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float WalkSpeed = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float WalkSpeedForward = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float WalkSpeedRight = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bWantsToMove = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector MovementInputWorldSpace = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector LookAtTarget = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float CameraDot = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float AimingDeltaHorizontal = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float AimingDeltaVertical = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsAiming = false;
	// How far the gun is raised, 0 to 1.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float AimAlpha = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bRotateTowardsAimDir = false;
	// The selected gun: reloading, fired this frame, reload time left, its kind and stock, and
	// how far a charge shot has charged (0 to 1).
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsReloading = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bShotFired = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float CurrentGunReloadTime = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	EGunType CurrentGunType = EGunType::UNKNOWN;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	EGunStockType CurrentGunStockType = EGunStockType::None;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float ChargePistolCharging = 0.f;
	// A jump (or a second jump) started since the last snapshot.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bJumpStarted = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bDoubleJumpStarted = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsGrounded = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsSprinting = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsDashing = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsLedgeVaulting = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsHookShotting = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector HookShotEndLocation = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsInMelee = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsRevivingCharacter = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bMovementAllowed = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bMovementAbilitiesAllowed = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsAlive = true;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	EDownedState DownedState = EDownedState::Alive;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	EGroundMovementType GroundMovementType = EGroundMovementType::Idle;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsScanning = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	UDiscoverableComponent* ScanningTarget = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bInCinematic = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FRotator DesiredRotation = FRotator::ZeroRotator;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bTurnOnSpot = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bTurnOnSpotCW = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float MovementInputAndVelocityDirDiff = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bHardTurning = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bHardTurnCW = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bWasDashInterrupted = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsPerfectDodging = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bIsMeleeMontageActive = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bDamageReceived = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bTeleportDeparting = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bTeleportArriving = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	TArray<FWallDetectResult> WallDetect;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	int32 ClosestValidWallDetectIndex = -1;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	ASanityState* CurrentSanityState = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bInSandstorm = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bUnderwater = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	bool bInPlayerInteract = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float SlopeAngleForward = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float SlopeAngleRight = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	float FloorDistance = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector FloorNormal = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Status")
	FVector FloorImpactPoint = FVector::ZeroVector;
};
